#pragma once

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>
#include <optional>

// A profile photo from its stored Base64 text, drawn inside a circle. The text is decoded on a
// worker thread: `loading` is true meanwhile, and the photo shown before stays until the new one
// is ready. `valid` tells whether the text gave an image; text that is no Base64 or no image
// leaves `valid` false (the avatar then shows the initials). Without an image the circle is filled
// with a diagonal gradient from `fillFrom` (top left) to `fillTo` (bottom right), when both are set.
class AvatarPhotoItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(AvatarPhoto)
    Q_PROPERTY(QString base64 READ base64 WRITE setBase64 NOTIFY base64Changed)
    Q_PROPERTY(bool valid READ valid NOTIFY imageChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY imageChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QColor fillFrom MEMBER m_fillFrom WRITE setFillFrom NOTIFY fillChanged)
    Q_PROPERTY(QColor fillTo MEMBER m_fillTo WRITE setFillTo NOTIFY fillChanged)
public:
    // Larger text is refused before decoding: a stored photo is a 512 × 512 JPEG, far below this.
    static constexpr qsizetype maxBase64Size = 8 * 1024 * 1024;

    explicit AvatarPhotoItem(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;

    QString base64() const { return m_base64; }
    void setBase64(const QString &text);
    bool valid() const { return !m_image.isNull(); }
    bool hasImage() const { return !m_image.isNull(); }
    bool loading() const { return m_loading; }
    void setFillFrom(const QColor &c);
    void setFillTo(const QColor &c);

    // Decodes Base64 text into an image no larger than 512 × 512; a null image when it is none.
    static QImage decode(const QString &text);

signals:
    void base64Changed();
    void imageChanged();
    void loadingChanged();
    void fillChanged();

private:
    void setImage(const QImage &image);
    void setLoading(bool loading);

    QString m_base64;
    QImage m_image;
    bool m_loading = false;
    QColor m_fillFrom;
    QColor m_fillTo;
    quint64 m_generation = 0;   // a decode that finishes after a newer text was set is dropped
};
