#pragma once

#include <QColor>
#include <QImage>
#include <optional>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The gauge's ring: a track circle and, from the top clockwise, an arc over `progress` (0..1,
// clamped) stroked with a sweep gradient through `colors`, or in `color` when that is valid.
class GaugeArcItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(GaugeArc)
    Q_PROPERTY(qreal progress READ progress WRITE setProgress NOTIFY changed)
    Q_PROPERTY(qreal strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY changed)
    Q_PROPERTY(QColor trackColor READ trackColor WRITE setTrackColor NOTIFY changed)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(QVariantList colors READ colors WRITE setColors NOTIFY changed)
public:
    explicit GaugeArcItem(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;

    qreal progress() const { return m_progress; }
    void setProgress(qreal p);
    qreal strokeWidth() const { return m_strokeWidth; }
    void setStrokeWidth(qreal w);
    QColor trackColor() const { return m_trackColor; }
    void setTrackColor(const QColor &c);
    QColor color() const { return m_color; }
    void setColor(const QColor &c);
    QVariantList colors() const { return m_colors; }
    void setColors(const QVariantList &c);

signals:
    void changed();

private:
    qreal m_progress = 0;
    qreal m_strokeWidth = 10;
    QColor m_trackColor;
    QColor m_color;
    QVariantList m_colors;
};

// The hero card's face, painted once into one texture rather than drawn as shapes in a multisampled
// layer (a card-sized 4-sample layer with its depth buffer holds about 36 bytes a pixel, and each
// gradient shape adds a shader program to the renderer): a rounded rectangle of `radius` filled with
// a diagonal gradient from `startColor` (top left) to `endColor` (bottom right), and the part of a
// disc of `discRadius` centred on the top-right corner that lies inside the card in `discColor`.
class HeroCardFaceItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(HeroCardFace)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY changed)
    Q_PROPERTY(QColor startColor READ startColor WRITE setStartColor NOTIFY changed)
    Q_PROPERTY(QColor endColor READ endColor WRITE setEndColor NOTIFY changed)
    Q_PROPERTY(qreal discRadius READ discRadius WRITE setDiscRadius NOTIFY changed)
    Q_PROPERTY(QColor discColor READ discColor WRITE setDiscColor NOTIFY changed)
public:
    explicit HeroCardFaceItem(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;

    qreal radius() const { return m_radius; }
    void setRadius(qreal r);
    QColor startColor() const { return m_startColor; }
    void setStartColor(const QColor &c);
    QColor endColor() const { return m_endColor; }
    void setEndColor(const QColor &c);
    qreal discRadius() const { return m_discRadius; }
    void setDiscRadius(qreal r);
    QColor discColor() const { return m_discColor; }
    void setDiscColor(const QColor &c);

signals:
    void changed();

private:
    template<typename T> void assign(T &field, const T &value);

    qreal m_radius = 24;
    QColor m_startColor;
    QColor m_endColor;
    qreal m_discRadius = 90;
    QColor m_discColor;
};

// The soft white band, `bandWidth` wide, that sweeps across the hero card: its centre runs from
// the card's left edge (`position` -1) to its right edge (+1), and it is kept inside the card's
// rounded corners (`radius`; the card is `cardWidth` x `cardHeight`). The item covers the band
// alone and moves with it, so the card's face is painted once and a frame of the sweep repaints
// at most a band-sized texture; while the band is clear of the corners it only moves.
class HeroSheenBandItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(HeroSheenBand)
    Q_PROPERTY(qreal position READ position WRITE setPosition NOTIFY changed)
    Q_PROPERTY(qreal bandWidth READ bandWidth WRITE setBandWidth NOTIFY changed)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY changed)
    Q_PROPERTY(qreal cardWidth READ cardWidth WRITE setCardWidth NOTIFY changed)
    Q_PROPERTY(qreal cardHeight READ cardHeight WRITE setCardHeight NOTIFY changed)
public:
    // From this position on the band has left the card: nothing of it is shown.
    static constexpr qreal sheenEnd = 1.4;
    static constexpr qreal peakAlpha = 0.10;

    explicit HeroSheenBandItem(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;

    qreal position() const { return m_position; }
    void setPosition(qreal p);
    qreal bandWidth() const { return m_bandWidth; }
    void setBandWidth(qreal w);
    qreal radius() const { return m_radius; }
    void setRadius(qreal r);
    qreal cardWidth() const { return m_cardWidth; }
    void setCardWidth(qreal w);
    qreal cardHeight() const { return m_cardHeight; }
    void setCardHeight(qreal h);

    // The band's centre in card coordinates for a position (-1 left edge, +1 right edge).
    static qreal centre(qreal position, qreal cardWidth, qreal band);
    // Where the band's texture differs from the plain band: -1 while it is clear of the rounded
    // corners (every such place looks the same), else its left edge.
    static qreal shapeKey(qreal left, qreal band, qreal cardWidth, qreal radius);

signals:
    void changed();

private:
    template<typename T> void assign(T &field, const T &value);
    void place();

    qreal m_position = sheenEnd;
    qreal m_bandWidth = 70;
    qreal m_radius = 24;
    qreal m_cardWidth = 0;
    qreal m_cardHeight = 0;
    qreal m_left = 0;
    // What the texture was last painted for: a change of any of it needs a repaint.
    struct Painted
    {
        qreal key;
        QSizeF size;
        qreal cardWidth;
        qreal radius;
        bool operator==(const Painted &) const = default;
    };
    std::optional<Painted> m_painted;
};

// A profile photo from its stored Base64 text, drawn inside a circle. The text is decoded on a
// worker thread: `loading` is true meanwhile, and the photo shown before stays until the new one
// is ready. `valid` tells whether the text gave an image; text that is no Base64 or no image
// leaves `valid` false (the avatar then shows the initials).
class AvatarPhotoItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(AvatarPhoto)
    Q_PROPERTY(QString base64 READ base64 WRITE setBase64 NOTIFY base64Changed)
    Q_PROPERTY(bool valid READ valid NOTIFY imageChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY imageChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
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

    // Decodes Base64 text into an image no larger than 512 × 512; a null image when it is none.
    static QImage decode(const QString &text);

signals:
    void base64Changed();
    void imageChanged();
    void loadingChanged();

private:
    void setImage(const QImage &image);
    void setLoading(bool loading);

    QString m_base64;
    QImage m_image;
    bool m_loading = false;
    quint64 m_generation = 0;   // a decode that finishes after a newer text was set is dropped
};
