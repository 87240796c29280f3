#pragma once

#include "core/utils/user_facing_error.h"
#include "data/models/record_text.h"
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>
#include <stdexcept>

class QNetworkAccessManager;
class QNetworkReply;

// A refusal from the server (or no server at all); message is written for the user.
class ApiException : public UserFacingError
{
public:
    using UserFacingError::UserFacingError;
};

// A small JSON-over-HTTP client of the remote plant server.
class ApiClient
{
public:
    // The program's client, on the baseUrl build setting; lives as long as the program.
    static ApiClient &instance();
    explicit ApiClient(QString baseUrl);
    ~ApiClient();

    ApiClient(const ApiClient &) = delete;
    ApiClient &operator=(const ApiClient &) = delete;

    QString baseUrl() const { return m_baseUrl; }
    std::optional<QString> token;   // sent as a bearer token when present

    // The decoded JSON body of a 2xx answer, or none when the body is empty; a body that is not JSON
    // fails with JsonSyntaxError, one holding a NUL byte with FormatException.
    // Any other answer, and a request that reaches no server, fails with ApiException.
    QCoro::Task<std::optional<JsonValue>> get(QString path);
    // body: compact JSON text (a JsonTextWriter's), sent as it is.
    QCoro::Task<std::optional<JsonValue>> post(QString path, std::optional<QByteArray> body = std::nullopt);

    // The address of a path (which begins with "/"): one "/" between base and path.
    QUrl _uri(const QString &path) const;

private:
    QCoro::Task<std::optional<JsonValue>> send(QByteArray verb, QString path, std::optional<QByteArray> body);
    static std::optional<JsonValue> _handle(QNetworkReply &reply);

    QString m_baseUrl;
    std::unique_ptr<QNetworkAccessManager> m_network;
};
