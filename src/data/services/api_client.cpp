#include "data/services/api_client.h"

#include "data/models/format_exception.h"

#include "build_settings.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QCoro/QCoroNetworkReply>

ApiClient &ApiClient::instance()
{
    // Never destroyed: its network manager must not outlive the application object at exit.
    static ApiClient *client = new ApiClient(QString::fromUtf8(BuildSettings::baseUrl));
    return *client;
}

ApiClient::ApiClient(QString baseUrl) : m_baseUrl(std::move(baseUrl)) {}

ApiClient::~ApiClient() = default;

QUrl ApiClient::_uri(const QString &path) const
{
    QString base = m_baseUrl;
    if (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return QUrl(base + path);
}

QCoro::Task<std::optional<JsonValue>> ApiClient::get(QString path)
{
    return send("GET", std::move(path), std::nullopt);
}

QCoro::Task<std::optional<JsonValue>> ApiClient::post(QString path, std::optional<QByteArray> body)
{
    return send("POST", std::move(path), std::move(body));
}

QCoro::Task<std::optional<JsonValue>> ApiClient::send(QByteArray verb, QString path, std::optional<QByteArray> body)
{
    if (!m_network)
        m_network = std::make_unique<QNetworkAccessManager>();

    QNetworkRequest request(_uri(path));
    // Qt follows redirects by default; an answer outside 2xx must fail instead, and a redirect could
    // carry the bearer token to another host.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setRawHeader("Content-Type", "application/json");
    if (token)
        request.setRawHeader("Authorization", "Bearer " + token->toUtf8());

    QNetworkReply *raw = nullptr;
    if (verb == "GET")
        raw = m_network->get(request);
    else
        raw = m_network->post(request, body.value_or(QByteArray()));
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(raw, [](QNetworkReply *r) { r->deleteLater(); });

    co_await reply.get();
    co_return _handle(*reply);
}

std::optional<JsonValue> ApiClient::_handle(QNetworkReply &reply)
{
    const QVariant statusAttribute = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!statusAttribute.isValid()) {
        // No HTTP answer at all: no connection, no host, an address that is not one.
        throw ApiException(QStringLiteral("Não foi possível conectar ao servidor."));
    }
    const int status = statusAttribute.toInt();
    const QByteArray bytes = reply.readAll();

    if (status >= 200 && status <= 299) {
        if (bytes.isEmpty())
            return std::nullopt;
        // Refused like a stored text that holds one: whatever comes before it is not the answer.
        if (bytes.contains('\0'))
            throw FormatException("the server's answer holds a NUL byte");
        return JsonValue(bytes);
    }

    QString message = QStringLiteral("Erro ao comunicar com o servidor (%1).").arg(status);
    try {
        if (const std::optional<QString> detail = JsonValue(bytes).textAt("detail"))
            message = *detail;
    } catch (const JsonSyntaxError &) {
        // Not JSON (a NUL byte included): the generic message stays.
    }
    throw ApiException(message);
}
