#pragma once

#include <QString>
#include <stdexcept>

// An expected refusal whose message is written for the user and shown unchanged (asyncResult
// resolves to it); every other exception is a failure the screen words itself.
class UserFacingError : public std::runtime_error
{
public:
    explicit UserFacingError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};
