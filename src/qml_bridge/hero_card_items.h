#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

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
