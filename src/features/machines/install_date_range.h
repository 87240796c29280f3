#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>

// The days an installation date may take: from 1 January 2000 up to the day of now + 24 hours
// (tomorrow at the latest). Months in the QML calls are 0-based, as JavaScript and MonthGrid count them.
class InstallDateRange : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QDate first READ first CONSTANT)
    Q_PROPERTY(int firstYear READ firstYear CONSTANT)
    Q_PROPERTY(int lastYear READ lastYear NOTIFY clockChanged)
    Q_PROPERTY(int lastMonth READ lastMonth NOTIFY clockChanged)

public:
    using Clock = std::function<QDateTime()>;

    explicit InstallDateRange(QObject *parent = nullptr);

    // Tests fix the moment; the program reads the local clock.
    void setClock(Clock clock);

    static QDate first() { return QDate(2000, 1, 1); }
    QDate last() const;
    int firstYear() const { return first().year(); }
    int lastYear() const { return last().year(); }
    int lastMonth() const { return last().month() - 1; }

    bool contains(QDate day) const { return day.isValid() && day >= first() && day <= last(); }
    // The nearest day of the range.
    QDate clamp(QDate day) const;

    Q_INVOKABLE bool allows(int year, int month0, int day) const { return contains(QDate(year, month0 + 1, day)); }
    // Whether a month (0-based) holds at least one day of the range.
    Q_INVOKABLE bool hasMonth(int year, int month0) const;
    // The day `days` after the given one, kept inside the range: {year, month (0-based), day}.
    Q_INVOKABLE QVariantMap step(int year, int month0, int day, int days) const;
    // Where the picker opens for a date-time (JS Date / QDateTime): its day, kept inside the range.
    Q_INVOKABLE QVariantMap opening(const QDateTime &at) const;

signals:
    void clockChanged();

private:
    static QVariantMap parts(QDate day);
    Clock m_clock;
};
