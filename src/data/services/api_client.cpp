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

QCoro::Task<std::optional<Json>> ApiClient::get(QString path)
{
    return send("GET", std::move(path), std::nullopt);
}

QCoro::Task<std::optional<Json>> ApiClient::post(QString path, std::optional<Json> body)
{
    return send("POST", std::move(path), std::move(body));
}

QCoro::Task<std::optional<Json>> ApiClient::send(QByteArray verb, QString path, std::optional<Json> body)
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
        raw = m_network->post(request, body ? QByteArray::fromStdString(body->dump()) : QByteArray());
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(raw, [](QNetworkReply *r) { r->deleteLater(); });

    co_await reply.get();
    co_return _handle(*reply);
}

std::optional<Json> ApiClient::_handle(QNetworkReply &reply)
{
    const QVariant statusAttribute = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!statusAttribute.isValid()) {
        // No HTTP answer at all: no connection, no host, an address that is not one.
        throw ApiException(QStringLiteral("Não foi possível conectar ao servidor."));
    }
    const int status = statusAttribute.toInt();
    const QByteArray bytes = reply.readAll();
    // The parser takes a NUL byte for the end of the text and would read "[]\0junk" as "[]": an
    // answer holding one is not JSON, whatever comes before it.
    const bool holdsNul = bytes.contains('\0');

    if (status >= 200 && status <= 299) {
        if (bytes.isEmpty())
            return std::nullopt;
        if (holdsNul)
            throw FormatException("the server's answer holds a NUL byte");
        return Json::parse(bytes.constData(), bytes.constData() + bytes.size());
    }

    QString message = QStringLiteral("Erro ao comunicar com o servidor (%1).").arg(status);
    const Json answer = holdsNul ? Json() : Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
    if (answer.is_object()) {
        const auto detail = answer.find("detail");
        if (detail != answer.end() && detail->is_string())
            message = QString::fromStdString(detail->get<std::string>());
    }
    throw ApiException(message);
}
