#pragma once

#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroQmlTask>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <functional>

// Password recovery as the program offers it: check the address, pretend to send for a moment,
// then confirm. Nothing is sent and no account is looked up.
class ForgotPasswordController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString emailError READ emailError NOTIFY stateChanged)
    Q_PROPERTY(bool sending READ sending NOTIFY stateChanged)
    Q_PROPERTY(bool sent READ sent NOTIFY stateChanged)
    Q_PROPERTY(QString confirmation READ confirmation NOTIFY stateChanged)

public:
    static constexpr qint64 sendingMs = 900;
    using Delay = std::function<QCoro::Task<>(qint64 ms)>;

    explicit ForgotPasswordController(QObject *parent = nullptr);
    void setDelay(Delay delay) { m_delay = std::move(delay); }

    QString email() const { return m_email; }
    void setEmail(const QString &email);
    QString emailError() const { return m_emailError; }
    bool sending() const { return m_sending; }
    bool sent() const { return m_sent; }
    // The confirmation's text, quoting the address without its surrounding blanks.
    QString confirmation() const;

    // True when the confirmation is shown; false when refused, already running or abandoned.
    QCoro::Task<bool> submit();
    // For the screen: "" once the confirmation shows, else the address's message (shown under the field).
    Q_INVOKABLE QCoro::QmlTask send();

signals:
    void emailChanged();
    void stateChanged();

private:
    Delay m_delay;
    QString m_email;
    QString m_emailError;
    QString m_sentTo;
    bool m_sending = false;
    bool m_sent = false;
};
