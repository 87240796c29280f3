// Qt Quick Test runner for tests/qml/tst_*.qml.
//
// Every QML engine the runner creates (one per test file) gets a fresh state graph: a new store in a
// temporary folder and a new KorvantaApp behind the App singleton, so screens run against real state
// and no test file sees another's data. The graph is torn down (tick stopped, writes finished, folder
// removed) when that engine goes away. The style is Material and the embedded fonts are loaded, as in
// the program.
//
// Test-only singleton, `import KorvantaTest` then `TestSupport.<name>`; every call completes before it
// returns (it spins the event loop while the store works):
//   demoEmail, demoPassword          the demo account's credentials (build settings)
//   storeText(key) -> string         the raw text under a store key ("" when absent)
//   setStoreText(key, text)          writes raw text under a key (e.g. a list that is not valid JSON)
//   removeStoreKey(key)
//   signInDemo() -> bool             App.auth.login with the demo account
//   loadAppData() -> bool            App.loadAppData(); false when a list could not be read
//   makeFolder(relative) -> path     a folder under the engine's temporary folder
//   fileText(path) -> string         a file's text ("" when it cannot be read)
#include "app/app_translations.h"
//   holdClock()                      App.clock stops at the time it shows; only advanceClock moves it
//   advanceClock(seconds)
#include "app/korvanta_app.h"
#include "qml_bridge/app_context.h"
#include "build_settings.h"
#include "core/theme/app_fonts.h"
#include "data/services/local_storage_service.h"
#include "providers/age_clock.h"
#include "providers/auth_provider.h"

#include <QCoro/QCoroQml>
#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>
#include <memory>

Q_IMPORT_QML_PLUGIN(KorvantaPlugin)

namespace {

// One graph per engine, over its own store.
struct TestGraph
{
    QTemporaryDir dir;
    std::unique_ptr<LocalStorageService> store;
    std::unique_ptr<KorvantaApp> app;
    QQmlEngine *engine = nullptr;   // the engine this graph serves (compared, never dereferenced)

    TestGraph()
    {
        store = std::make_unique<LocalStorageService>(dir.filePath(QStringLiteral("store.sqlite3")));
        app = std::make_unique<KorvantaApp>(*store);
    }
    ~TestGraph()
    {
        app->dispose();
        app.reset();
        store.reset();
    }
};

std::unique_ptr<TestGraph> s_graph;

} // namespace

class TestSupport : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString demoEmail READ demoEmail CONSTANT)
    Q_PROPERTY(QString demoPassword READ demoPassword CONSTANT)

public:
    QString demoEmail() const { return QString::fromUtf8(BuildSettings::demoEmail); }
    QString demoPassword() const { return QString::fromUtf8(BuildSettings::demoPassword); }

    // Asks item's window for a frame and waits until one has been rendered (timeoutMs at most).
    // TestCase.waitForRendering only waits for a frame, so when nothing is dirty it sits out its
    // whole timeout (5 s) before a grab that renders anyway.
    Q_INVOKABLE bool waitForFrame(QQuickItem *item, int timeoutMs = 5000)
    {
        QQuickWindow *window = item ? item->window() : nullptr;
        if (!window)
            return false;
        QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
        window->update();
        return swapped.wait(timeoutMs);
    }

    Q_INVOKABLE QString storeText(const QString &key)
    {
        if (!s_graph)
            return {};
        return QCoro::waitFor(s_graph->store->getString(key)).value_or(QString());
    }
    Q_INVOKABLE void setStoreText(const QString &key, const QString &text)
    {
        if (s_graph)
            QCoro::waitFor(s_graph->store->setString(key, text));
    }
    Q_INVOKABLE void removeStoreKey(const QString &key)
    {
        if (s_graph)
            QCoro::waitFor(s_graph->store->remove(key));
    }
    // A folder (and its parents) under the graph's temporary folder; its absolute path.
    Q_INVOKABLE QString makeFolder(const QString &relative)
    {
        if (!s_graph || !QDir(s_graph->dir.path()).mkpath(relative))
            return {};
        return QDir(s_graph->dir.filePath(relative)).absolutePath();
    }
    // A file's bytes as UTF-8 text ("" when it cannot be read).
    Q_INVOKABLE QString fileText(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    Q_INVOKABLE bool signInDemo()
    {
        if (!s_graph)
            return false;
        return QCoro::waitFor(s_graph->app->auth()->login(demoEmail(), demoPassword()));
    }
    Q_INVOKABLE void holdClock()
    {
        if (!s_graph)
            return;
        m_clockAt = std::make_shared<DateTime>(s_graph->app->clock()->now());
        s_graph->app->clock()->setSource([at = m_clockAt] { return *at; });
    }
    Q_INVOKABLE void advanceClock(int seconds)
    {
        if (!s_graph || !m_clockAt)
            return;
        *m_clockAt = m_clockAt->addSecs(seconds);
        s_graph->app->clock()->update();
    }
    Q_INVOKABLE bool loadAppData()
    {
        if (!s_graph)
            return false;
        try {
            QCoro::waitFor(s_graph->app->loadAppData());
            return true;
        } catch (...) {
            return false;
        }
    }

private:
    std::shared_ptr<DateTime> m_clockAt;
};

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        // Nothing may fall back to the user's real store.
        qputenv("XDG_DATA_HOME", m_xdgHome.path().toUtf8());
        QQuickStyle::setStyle(QStringLiteral("Material"));
        installAppFonts();
        installTranslations(*QCoreApplication::instance());
        QCoro::Qml::registerTypes();
        qmlRegisterSingletonType<TestSupport>("KorvantaTest", 1, 0, "TestSupport",
                                              [this](QQmlEngine *, QJSEngine *) -> QObject * {
                                                  QJSEngine::setObjectOwnership(&m_support, QJSEngine::CppOwnership);
                                                  return &m_support;
                                              });
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        tearDown();
        s_graph = std::make_unique<TestGraph>();
        s_graph->engine = engine;
        AppContext::setInstance(s_graph->app.get());
        connect(engine, &QObject::destroyed, this, [this, engine] {
            if (s_graph && s_graph->engine == engine)
                tearDown();
        });
    }

    void cleanupTestCase() { tearDown(); }

private:
    void tearDown()
    {
        if (!s_graph)
            return;
        AppContext::setInstance(nullptr);
        s_graph.reset();
    }

    QTemporaryDir m_xdgHome;
    TestSupport m_support;
};

QUICK_TEST_MAIN_WITH_SETUP(korvanta, Setup)

#include "main.moc"
