/*
 * Tests the HTTP API client and the server-backed alert repository against a small HTTP server
 * running in the same process on the loopback address. Each test queues canned responses in the
 * order its requests will be made. After the calls return, it inspects the requests the server
 * parsed and recorded. awaitTask gives each task's result or rethrows its exception, which is how
 * failures are checked. The tests cover URL joining, headers and body, error messages for answers
 * outside the 2xx range, connection failures, redirects that are not followed, and how alert ids
 * are encoded into the path.
 */
#include "await_task.h"
#include "data/models/format_exception.h"
#include "data/repositories/alert_repository.h"
#include "data/services/api_client.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

// One request as the server parsed it. headerNames keeps the sent spelling and order so the tests
// can check header order, while headers allows lookup regardless of case.
struct Request
{
    QByteArray method;
    QByteArray path;
    QList<QByteArray> headerNames;   // in the order they were sent
    QMap<QByteArray, QByteArray> headers;   // lower-case names
    QByteArray body;
};

// One canned answer. The status and body are written as given, and location is added only when it
// is non-empty.
struct Response
{
    int status;
    QByteArray body;
    QByteArray location = {};   // sent as a Location header when present
};

// A tiny HTTP/1.1 server on 127.0.0.1: answers each request with the next queued response.
class LoopbackServer
{
public:
    // The server listens on any free port on localhost. Each connection gets its own buffer,
    // shared with its readyRead handler, because a request can arrive over several reads. Sockets
    // delete themselves once they disconnect.
    LoopbackServer()
    {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                auto buffer = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                    buffer->append(socket->readAll());
                    serve(*socket, *buffer);
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    QString url(const char *suffix = "") const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server.serverPort()).arg(QLatin1String(suffix));
    }

    QList<Response> responses;
    QList<Request> requests;
    QTcpServer server;

private:
    // Does nothing until the blank line ending the headers has arrived and then the Content-Length
    // bytes of body. Only then does it record the request and answer it.
    void serve(QTcpSocket &socket, QByteArray &buffer)
    {
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        Request r;
        // The lines are split on '\n', and trimmed() removes the '\r' left at the end of each one.
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        const QList<QByteArray> first = lines.first().trimmed().split(' ');
        r.method = first.value(0);
        r.path = first.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            const QByteArray name = lines[i].left(colon).trimmed();
            r.headerNames << name;
            r.headers.insert(name.toLower(), lines[i].mid(colon + 1).trimmed());
        }
        // A request without a Content-Length is taken to have no body.
        const qsizetype length = r.headers.value("content-length", "0").toLongLong();
        if (buffer.size() < end + 4 + length)
            return;   // the body is still on its way
        r.body = buffer.mid(end + 4, length);
        buffer.clear();
        requests << r;

        // If no response is queued, the server answers 500 with a Portuguese body, so a test that
        // forgets to queue a response sees a failure rather than hanging.
        const Response answer = responses.isEmpty() ? Response{500, "sem resposta preparada"} : responses.takeFirst();
        QByteArray out = "HTTP/1.1 " + QByteArray::number(answer.status) + " X\r\n";
        out += "Content-Type: application/json\r\nConnection: close\r\n";
        if (!answer.location.isEmpty())
            out += "Location: " + answer.location + "\r\n";
        out += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n\r\n" + answer.body;
        socket.write(out);
        // Each connection carries one request and then closes, matching the "Connection: close"
        // header, so every client call opens a new connection.
        socket.disconnectFromHost();
    }
};

// A complete, valid alert with resolved set to true, used as the server's answer wherever one
// alert or a list element is needed.
const char *alertJson = R"({"id":"alr_1","machineId":"mac_1","sensorId":"sen_1","severity":"critical","title":"T","message":"M","createdAt":"2024-03-05T14:07:09.120","resolved":true,"resolvedAt":"2024-03-05T15:00:00.000"})";

TEST(ApiClient, JoinsBaseAndPathWithOneSlash)
{
    LoopbackServer server;
    for (const char *suffix : {"", "/"}) {
        ApiClient client(server.url(suffix));
        EXPECT_EQ(client._uri("/alerts").toString(), server.url("/alerts"));
        server.responses << Response{200, "[]"};
        awaitTask(client.get("/alerts"));
        EXPECT_EQ(server.requests.last().path, "/alerts") << suffix;
    }
    // Only one trailing "/" is dropped.
    EXPECT_EQ(ApiClient("http://h/api//")._uri("/alerts").toString(), "http://h/api//alerts");
}

TEST(ApiClient, SendsJsonHeadersInOrderAndTheBody)
{
    LoopbackServer server;
    ApiClient client(server.url());
    server.responses << Response{200, R"({"ok":true,"n":2.0})"} << Response{204, ""};

    // Fields are written in the order they are called, so "b" comes before "a", and realField
    // keeps the ".0" of 1.0.
    JsonTextWriter body;
    body.startObject();
    body.realField("b", 1.0);
    body.field("a", QString::fromUtf8("ç"));
    body.endObject();
    const auto answer = awaitTask(client.post("/alerts/x/resolve", QByteArray(body.text().data(), qsizetype(body.text().size()))));
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->text(), R"({"ok":true,"n":2.0})");
    EXPECT_EQ(answer->textAt("ok"), std::nullopt);   // a boolean, not a text
    Request r = server.requests.last();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.headers.value("content-type"), "application/json");
    EXPECT_FALSE(r.headers.contains("authorization"));
    EXPECT_EQ(r.body, QByteArray(R"({"b":1.0,"a":"ç"})"));

    client.token = QStringLiteral("tok123");
    // A 204 with an empty body gives no answer at all. Once a token is set, Authorization is sent
    // after Content-Type.
    EXPECT_EQ(awaitTask(client.post("/alerts/x/reopen")), std::nullopt);   // 204, empty body
    r = server.requests.last();
    EXPECT_EQ(r.headers.value("authorization"), "Bearer tok123");
    EXPECT_LT(r.headerNames.indexOf("Content-Type"), r.headerNames.indexOf("Authorization"));
    EXPECT_TRUE(r.body.isEmpty());
}

// The message comes from "detail" only when the body is a JSON object whose "detail" is a string.
// Anything else gives the generic message with the status code. A NUL byte after the JSON makes
// the body unreadable, so even that 404 falls back to the generic text.
TEST(ApiClient, AnswersOutsideTwoHundredsFailWithAMessage)
{
    struct Case
    {
        int status;
        QByteArray body;
        QString message;
    };
    const Case cases[] = {
        {404, R"({"detail":"Alerta não encontrado."})", QString::fromUtf8("Alerta não encontrado.")},
        {500, "Internal Server Error", "Erro ao comunicar com o servidor (500)."},
        {422, R"({"detail":42})", "Erro ao comunicar com o servidor (422)."},
        {400, R"(["detail"])", "Erro ao comunicar com o servidor (400)."},
        {503, "", "Erro ao comunicar com o servidor (503)."},
        {401, R"({"detail":"Sessão expirada.","code":7})", QString::fromUtf8("Sessão expirada.")},
        // A NUL byte ends the text for the parser; what comes before it is not the answer.
        {404, QByteArray(R"({"detail":"Alerta não encontrado."})") + '\0' + "junk", "Erro ao comunicar com o servidor (404)."},
    };
    LoopbackServer server;
    ApiClient client(server.url());
    // One client and one server serve every case, and each queued answer is used by exactly one
    // request.
    for (const Case &c : cases) {
        server.responses << Response{c.status, c.body};
        try {
            awaitTask(client.get("/alerts"));
            ADD_FAILURE() << "status " << c.status << " was taken as success";
        } catch (const ApiException &e) {
            EXPECT_EQ(e.message(), c.message) << c.status;
        }
    }
}

TEST(ApiClient, NoServerIsAnErrorNotACrash)
{
    ApiClient empty{QString()};   // the default build's empty address
    EXPECT_THROW(awaitTask(empty.get("/alerts")), ApiException);

    // The probe server closes at the end of this block, leaving a localhost port where nothing is
    // expected to be listening, so the connection is refused.
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        closedPort = probe.serverPort();
    }
    ApiClient closed(QStringLiteral("http://127.0.0.1:%1").arg(closedPort));
    try {
        awaitTask(closed.post("/alerts/a/resolve"));
        ADD_FAILURE() << "a refused connection was taken as success";
    } catch (const ApiException &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Não foi possível conectar ao servidor."));
    }
}

// An empty array gives no alerts. An object, an empty 204, or an element missing its fields all
// throw. The first two throw JsonShapeError, while the bad element throws FormatException.
TEST(ApiAlertRepository, ReadsAlertsFromTheServer)
{
    LoopbackServer server;
    ApiClient client(server.url("/"));
    ApiAlertRepository repository(client);

    server.responses << Response{200, "[]"} << Response{200, QByteArray("[") + alertJson + "," + alertJson + "]"};
    EXPECT_TRUE(awaitTask(repository.loadAll()).isEmpty());
    const QList<MachineAlert> alerts = awaitTask(repository.loadAll());
    ASSERT_EQ(alerts.size(), 2);
    EXPECT_EQ(alerts[0].id, "alr_1");
    EXPECT_EQ(alerts[0].severity, AlertSeverity::critical);
    EXPECT_EQ(server.requests.last().method, "GET");
    EXPECT_EQ(server.requests.last().path, "/alerts");

    // Wrong shapes: an object, an empty body, a bad element.
    server.responses << Response{200, alertJson} << Response{204, ""} << Response{200, R"([{"id":"x"}])"};
    EXPECT_THROW(awaitTask(repository.loadAll()), JsonShapeError);
    EXPECT_THROW(awaitTask(repository.loadAll()), JsonShapeError);
    EXPECT_THROW(awaitTask(repository.loadAll()), FormatException);

    // A NUL byte, anywhere, makes the answer unreadable rather than cutting it short.
    for (const QByteArray &body : {QByteArray("[]") + '\0' + "junk", QByteArray(1, '\0'), "[" + QByteArray(alertJson) + '\0' + "]"}) {
        server.responses << Response{200, body};
        EXPECT_THROW(awaitTask(repository.loadAll()), FormatException) << body.toStdString();
    }
}

// Resolve and reopen POST with an empty body to /alerts/<id>/<action>. Every '/', ' ', '?' and '#'
// in the id is percent-encoded, so "../admin/x y?z#w" stays a single path segment.
TEST(ApiAlertRepository, ResolvesAndReopensWithTheIdAsOnePathSegment)
{
    LoopbackServer server;
    ApiClient client(server.url());
    ApiAlertRepository repository(client);

    server.responses << Response{200, alertJson};
    const MachineAlert resolved = awaitTask(repository.resolve("alr_1"));
    EXPECT_TRUE(resolved.resolved);
    EXPECT_EQ(server.requests.last().method, "POST");
    EXPECT_EQ(server.requests.last().path, "/alerts/alr_1/resolve");
    EXPECT_TRUE(server.requests.last().body.isEmpty());

    // An id can never reach another address of the server.
    server.responses << Response{200, alertJson};
    awaitTask(repository.reopen("../admin/x y?z#w"));
    EXPECT_EQ(server.requests.last().path, "/alerts/..%2Fadmin%2Fx%20y%3Fz%23w/reopen");

    // The 404's detail becomes the error message. The "[]" that answers the second resolve is not
    // a single alert, so it throws FormatException.
    server.responses << Response{404, R"({"detail":"Alerta inexistente."})"} << Response{200, "[]"};
    try {
        awaitTask(repository.resolve("alr_2"));
        ADD_FAILURE() << "404 was taken as success";
    } catch (const ApiException &e) {
        EXPECT_EQ(e.message(), "Alerta inexistente.");
    }
    EXPECT_THROW(awaitTask(repository.resolve("alr_3")), FormatException);   // an array is not an alert
}

// ".", ".." and the empty id are refused without any request being sent, which the unchanged
// request count proves. "%2e%2e" has its '%' encoded as "%25", so it cannot decode to "..". "..."
// is not a dot segment and is sent as it is.
TEST(ApiAlertRepository, IdsThatWouldBeADotSegmentAreRefusedUnsent)
{
    LoopbackServer server;
    ApiClient client(server.url());
    ApiAlertRepository repository(client);
    const struct Case {
        QString id;
        const char *path;   // null: refused before anything is sent
    } cases[] = {
        {QStringLiteral("."), nullptr},
        {QStringLiteral(".."), nullptr},
        {QString(), nullptr},
        {QStringLiteral("../x"), "/alerts/..%2Fx/reopen"},
        {QStringLiteral("%2e%2e"), "/alerts/%252e%252e/reopen"},
        {QStringLiteral("..."), "/alerts/.../reopen"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        const qsizetype sent = server.requests.size();
        if (!c.path) {
            EXPECT_THROW(awaitTask(repository.reopen(c.id)), ApiException);
            EXPECT_THROW(awaitTask(repository.resolve(c.id)), ApiException);
            EXPECT_EQ(server.requests.size(), sent);
            continue;
        }
        server.responses << Response{200, alertJson};
        awaitTask(repository.reopen(c.id));
        ASSERT_EQ(server.requests.size(), sent + 1);
        EXPECT_EQ(server.requests.last().path, c.path);
    }
}

// For each 3xx status, the answer's detail becomes the error, and the server records exactly one
// request, so the Location is never followed. Clearing the queue drops the unused 200 before the
// next status.
TEST(ApiClient, ARedirectIsAFailureAndIsNotFollowed)
{
    LoopbackServer server;
    ApiClient client(server.url());
    for (int status : {301, 302, 307, 308}) {
        SCOPED_TRACE(status);
        server.requests.clear();
        const QByteArray elsewhere = server.url("/alerts/elsewhere").toUtf8();
        server.responses << Response{status, R"({"detail":"Movido."})", elsewhere} << Response{200, "[]"};
        try {
            awaitTask(client.get(QStringLiteral("/alerts")));
            ADD_FAILURE() << "a redirect was taken as success";
        } catch (const ApiException &e) {
            EXPECT_EQ(e.message(), "Movido.");
        }
        EXPECT_EQ(server.requests.size(), 1);
        server.responses.clear();
    }
}

// saveAll makes no request, so the only request recorded is the GET made by loadAll.
TEST(ApiAlertRepository, SaveAllSendsNothing)
{
    LoopbackServer server;
    ApiClient client(server.url());
    ApiAlertRepository repository(client);
    awaitTask(repository.saveAll({}));
    server.responses << Response{200, "[]"};
    awaitTask(repository.loadAll());   // the next request the server sees is this one
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests.first().method, "GET");
}

} // namespace
