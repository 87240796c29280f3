/*
 * Declares the ThemeData singleton: constant palette maps and font family, plus a systemDark flag
 * that changes with the desktop palette and announces itself through systemDarkChanged.
 */
#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The two themes' palettes and text roles, the text font and whether the desktop is dark.
class ThemeDataBridge : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(ThemeData)
    QML_SINGLETON
    Q_PROPERTY(QVariantMap light READ light CONSTANT)
    Q_PROPERTY(QVariantMap dark READ dark CONSTANT)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(bool systemDark READ systemDark NOTIFY systemDarkChanged)
public:
    explicit ThemeDataBridge(QObject *parent = nullptr);
    QVariantMap light() const;
    QVariantMap dark() const;
    QString fontFamily() const;
    bool systemDark() const { return m_systemDark; }

signals:
    // Emitted only when refreshSystemDark finds a different value than the stored one.
    void systemDarkChanged();

protected:
    // Watches the application object for palette changes.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refreshSystemDark();
    // False until the constructor's first palette check.
    bool m_systemDark = false;
    // Filled once in the constructor from the light theme, which is why the property is CONSTANT.
    QVariantMap m_light;
    QVariantMap m_dark;
};
