#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// Whether focus was last moved by the keyboard: focus rings show only then, so a click never
// leaves a ring behind. A key press or a focus change by Tab turns it on; a mouse press or a
// focus change by a click turns it off. It starts on, so focus given before any click shows.
class InputMode : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool keyboard READ keyboard NOTIFY keyboardChanged)

public:
    explicit InputMode(QObject *parent = nullptr);

    bool keyboard() const { return m_keyboard; }
    // The ring colour for a control of fill `control` on `page` (see Contrast::focusRing).
    Q_INVOKABLE QColor focusRing(const QColor &preferred, const QColor &strong, const QColor &control,
                                 const QColor &page) const;
    // The contrast of a and b as they show on `under` (a tint counts as blended onto it); pass b as
    // `under` for "a on b".
    Q_INVOKABLE double contrast(const QColor &a, const QColor &b, const QColor &under = Qt::white) const;

signals:
    void keyboardChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setKeyboard(bool keyboard);
    bool m_keyboard = true;
};
