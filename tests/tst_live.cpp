// The range live in a browser: the real ankerblick-live program, with TLS,
// on a real PostgreSQL server the test starts itself, lanes sending their
// series through the program's own sync, and Debian's Chromium, headless,
// driven over WebDriver. The login as a user types it, a shot on a lane on
// the page within a second with its call and hit where they were shot
// (read back from the SVG), a shooter seeing their own lane only, a wrong
// password refused, the program restarted and the page back by itself,
// and the page at a phone's size and at 1920 x 1080. Beside them, what
// needs no browser: the program's command line, the login's answers and
// the frames that wait for a slow browser.

#include "live/liveoptions.h"
#include "platform/clubconnection.h"
#include "platform/clubschema.h"
#include "platform/clubsync.h"
#include "platform/sqlitediary.h"
#include "sheets/livesheet.h"
#include "support/pgserver.h"
#include "support/webdriver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslError>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

using namespace ankerblick;
using namespace ankerblick::test;
using namespace Qt::StringLiterals;

namespace {

const QString kDatabase = u"verein_live"_s;
const QString kLanePassword = u"Bahn-Passwort 5"_s;
const QString kCoachPassword = u"Trainer-Passwort 5"_s;
// The shooters by login, and the names of their lanes; the page orders the
// lanes by name, lane 2 before lane 10, one without a name last.
struct LaneOf {
    QString login;
    QString shooter;
    QString lane;
};
const QList<LaneOf> kLanes{
    {u"bahn01"_s, u"Anna Berger"_s, u"12"_s}, {u"bahn02"_s, u"Bert Claßen"_s, u"3"_s},
    {u"bahn03"_s, u"Carla Dietz"_s, u"10"_s}, {u"bahn04"_s, u"Dieter Ernst"_s, u"1"_s},
    {u"bahn05"_s, u"Eva Fuchs"_s, u"2"_s},    {u"bahn06"_s, u"Franz Gruber"_s, QString()}};
const QString kInLaneOrder =
    u"Dieter Ernst,Eva Fuchs,Bert Claßen,Carla Dietz,Anna Berger,Franz Gruber"_s;

#ifdef __SANITIZE_ADDRESS__
constexpr int kSecond = 3000; // the sanitizers make every step several times slower
#else
constexpr int kSecond = 1000;
#endif

int freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

diary::Shot shotAt(int slot, group::PointMm hit, std::optional<group::PointMm> call, double value,
                   std::optional<int> rating) {
    diary::Shot shot;
    shot.slot = slot;
    shot.hit = hit;
    shot.call = call;
    shot.value = value;
    shot.rating = rating;
    return shot;
}

diary::Series seriesOf(int number, const QList<diary::Shot>& shots) {
    diary::Series s;
    s.number = number;
    s.time = QDateTime::currentDateTimeUtc();
    s.shots = shots;
    for (const diary::Shot& shot : shots)
        s.record.hitLeft[size_t(shot.slot)] = qint16(100 + shot.slot);
    return s;
}

struct Lane {
    QString login;
    std::unique_ptr<SqliteDiary> diary;
    std::unique_ptr<ServerClubSync> sync;
    qint64 training = 0;
};

struct HttpAnswer {
    int status = 0;
    QByteArray cookie;
    QJsonObject body;
    QByteArray securityPolicy;
};

// A script's expression for the tile of the shooter named in arguments[0].
const QString kTileOf = u"return [...document.querySelectorAll('.tile')]"
                        u".find(t => t.querySelector('h2').textContent === arguments[0])"_s;
const QString kLet = u"const tile = [...document.querySelectorAll('.tile')]"
                     u".find(t => t.querySelector('h2').textContent === arguments[0]);"_s;

} // namespace

class LiveTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void framesWaitForASlowBrowser_data();
    void framesWaitForASlowBrowser();
    void aLaneCarriesItsFigures();
    void commandLineAnswers_data();
    void commandLineAnswers();
    void loginIsChecked_data();
    void loginIsChecked();
    void aWrongPasswordIsRefusedInThePage();
    void aShotAppearsWithinASecond();
    void aShooterSeesOnlyTheirLane();
    void thePageComesBackAfterARestart();
    void theClubsServerStopsAndComesBack();
    void aQuietLaneIsDimmed();
    void thePageFits_data();
    void thePageFits();
    void tooManyFailuresWait();

private:
    bool startLive();
    void stopLive();
    HttpAnswer post(const QString& path, const QJsonObject& body, const QByteArray& origin = {});
    void send(int lane, const diary::Series& series);
    void logIn(Browser& browser, const QString& login, const QString& password);
    QString url() const { return u"https://127.0.0.1:%1/"_s.arg(m_port); }

    PgServer m_pg;
    QTemporaryDir m_dir;
    std::vector<Lane> m_lanes;
    QProcess m_live;
    int m_port = 0;
    ChromeDriver m_driver;
    std::unique_ptr<Browser> m_coach;
    QNetworkAccessManager m_network;
};

bool LiveTest::startLive() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"PGPASSFILE"_s, m_dir.filePath(u"pgpass"_s));
    environment.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
    m_live.setProcessEnvironment(environment);
    m_live.setProcessChannelMode(QProcess::SeparateChannels);
    m_live.start(QStringLiteral(ANKERBLICK_LIVE),
                 {u"--verein"_s, m_pg.url(u"trainer"_s, {}, kDatabase), u"--adresse"_s,
                  u"127.0.0.1"_s, u"--port"_s, QString::number(m_port), u"--zertifikat"_s,
                  m_dir.filePath(u"cert.pem"_s), u"--schluessel"_s, m_dir.filePath(u"key.pem"_s),
                  u"--sitzungen"_s, m_dir.filePath(u"sitzungen.json"_s)});
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 20000 && m_live.state() != QProcess::NotRunning &&
           !m_live.canReadLine())
        m_live.waitForReadyRead(100);
    const QByteArray said = m_live.readLine();
    if (!said.contains("https://127.0.0.1")) {
        qWarning() << "ankerblick-live:" << said << m_live.readAllStandardError();
        return false;
    }
    return true;
}

void LiveTest::stopLive() {
    if (m_live.state() == QProcess::NotRunning)
        return;
    m_live.terminate();
    if (!m_live.waitForFinished(5000))
        m_live.kill();
    m_live.waitForFinished(5000);
}

void LiveTest::initTestCase() {
    QVERIFY(m_dir.isValid());
    QVERIFY2(m_pg.create(), qPrintable(m_pg.error()));
    QVERIFY2(m_pg.createDatabase(kDatabase), qPrintable(m_pg.error()));
    {
        club::Connection owner(m_pg.ownerUrl(kDatabase));
        QSqlDatabase db = owner.database();
        QVERIFY2(club::setUp(db).ok, "setup");
        for (const LaneOf& lane : kLanes)
            QCOMPARE(club::addLogin(db, lane.login, kLanePassword, club::LoginKind::Shooter),
                     QString());
        QCOMPARE(club::addLogin(db, u"trainer"_s, kCoachPassword, club::LoginKind::Coach),
                 QString());
    }
    QFile pgpass(m_dir.filePath(u"pgpass"_s));
    QVERIFY(pgpass.open(QIODevice::WriteOnly));
    pgpass.write(
        u"127.0.0.1:%1:%2:trainer:%3\n"_s.arg(m_pg.port()).arg(kDatabase, kCoachPassword).toUtf8());
    pgpass.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    pgpass.close();
    // An elliptic-curve key: the program reads both kinds.
    QCOMPARE(
        QProcess::execute(u"openssl"_s,
                          {u"req"_s, u"-x509"_s, u"-newkey"_s, u"ec"_s, u"-pkeyopt"_s,
                           u"ec_paramgen_curve:prime256v1"_s, u"-nodes"_s, u"-days"_s, u"2"_s,
                           u"-subj"_s, u"/CN=127.0.0.1"_s, u"-keyout"_s,
                           m_dir.filePath(u"key.pem"_s), u"-out"_s, m_dir.filePath(u"cert.pem"_s)}),
        0);
    for (const auto& [login, name, laneName] : kLanes) {
        Lane lane{
            login, std::make_unique<SqliteDiary>(m_dir.filePath(login + u".sqlite"_s)), {}, 0};
        diary::Training t;
        t.shooter = name;
        t.discipline = login == u"bahn03"_s ? 4 : 0; // Carla shoots air rifle
        t.window = u"Form1"_s;
        t.start = QDateTime::currentDateTimeUtc();
        lane.training = lane.diary->beginTraining(t).value_or(0);
        QVERIFY(lane.training > 0);
        lane.sync = std::make_unique<ServerClubSync>(*lane.diary);
        lane.sync->setLaneName(laneName);
        lane.sync->setServer(m_pg.login(login, kLanePassword, kDatabase));
        m_lanes.push_back(std::move(lane));
    }
    m_port = freePort();
    QVERIFY(startLive());
    QVERIFY2(m_driver.start(), qPrintable(m_driver.error()));
    m_coach = std::make_unique<Browser>(m_driver, QSize(1366, 768), u"de"_s);
    QVERIFY2(m_coach->isOpen(), qPrintable(m_coach->error()));
}

void LiveTest::cleanupTestCase() {
    m_coach.reset();
    stopLive();
    m_lanes.clear();
}

void LiveTest::send(int lane, const diary::Series& series) {
    Lane& l = m_lanes[size_t(lane)];
    QVERIFY(l.diary->saveSeries(l.training, series));
}

HttpAnswer LiveTest::post(const QString& path, const QJsonObject& body, const QByteArray& origin) {
    QNetworkRequest request(QUrl(url() + path.mid(1)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
    if (!origin.isEmpty())
        request.setRawHeader("Origin", origin);
    std::unique_ptr<QNetworkReply> reply(
        m_network.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact)));
    reply->ignoreSslErrors();
    QSignalSpy done(reply.get(), &QNetworkReply::finished);
    done.wait(15000);
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
            reply->rawHeader("Set-Cookie"), QJsonDocument::fromJson(reply->readAll()).object(),
            reply->rawHeader("Content-Security-Policy")};
}

void LiveTest::logIn(Browser& browser, const QString& login, const QString& password) {
    QVERIFY2(browser.open(url()), qPrintable(browser.error()));
    QVERIFY(browser.waitUntil(u"return !document.getElementById('login-form').hidden"_s, 10000));
    QVERIFY2(browser.type(u"#login"_s, login), qPrintable(browser.error()));
    QVERIFY2(browser.type(u"#password"_s, password), qPrintable(browser.error()));
    QVERIFY2(browser.click(u"#login-button"_s), qPrintable(browser.error()));
}

// A browser that reads slowly: a lane's newer frame replaces its older
// one, and past the limit the queue waits for the whole state.
void LiveTest::framesWaitForASlowBrowser_data() {
    QTest::addColumn<QStringList>("pushed"); // key=frame
    QTest::addColumn<int>("limit");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<int>("dropped");
    QTest::newRow("in order") << QStringList{u"a=1"_s, u"b=2"_s} << 100
                              << QStringList{u"1"_s, u"2"_s} << 0;
    QTest::newRow("a lane's newer frame replaces its older")
        << QStringList{u"a=1"_s, u"b=2"_s, u"a=3"_s} << 100 << QStringList{u"2"_s, u"3"_s} << 1;
    QTest::newRow("over the limit: the whole state")
        << QStringList{u"a=1234"_s, u"b=5678"_s, u"c=9"_s} << 8 << QStringList{u"STATE"_s} << 3;
    QTest::newRow("after the state, new frames again")
        << QStringList{u"a=1234"_s, u"b=56789"_s, u"!"_s, u"c=9"_s} << 8
        << QStringList{u"STATE"_s, u"9"_s} << 2;
}

void LiveTest::framesWaitForASlowBrowser() {
    QFETCH(QStringList, pushed);
    QFETCH(int, limit);
    QFETCH(QStringList, sent);
    QFETCH(int, dropped);
    live::FrameQueue queue(limit);
    QStringList got;
    const auto state = [] {
        return "STATE"_ba;
    };
    for (const QString& p : pushed) {
        if (p == u"!"_s) { // the browser caught up: everything waiting is sent
            while (const auto frame = queue.take(state))
                got << QString::fromLatin1(*frame);
            continue;
        }
        queue.push(p.section(u'=', 0, 0), p.section(u'=', 1).toLatin1());
    }
    while (const auto frame = queue.take(state))
        got << QString::fromLatin1(*frame);
    QCOMPARE(got, sent);
    QCOMPARE(queue.dropped(), dropped);
    QVERIFY(queue.isEmpty());
}

// A lane's figures, worked out by hand: series 1 10,4 + 9,6 = 20,0 and
// series 2 10,0 + 8,0 = 18,0; calls rated 10, 5, 10: 2 of 3; mean point of
// impact ((1 + 3 - 2 + 2) / 4, (2 - 2 + 0 + 4) / 4) = (1; 1); hit - call
// (1, 2), (2, -2), (0, -1): call error (1; -1/3); spread: the extreme
// spread of series 1 |(1, 2) - (3, -2)| = sqrt(20) and of series 2
// |(-2, 0) - (2, 4)| = sqrt(32), mean 5,0645. The sighting series counts
// for none of them; a series sent again replaces the one before.
void LiveTest::aLaneCarriesItsFigures() {
    club::LiveTraining t;
    t.id = QUuid::createUuid();
    t.lane = QUuid::createUuid();
    t.login = u"bert"_s;
    t.training.shooter = u"Bert"_s;
    t.training.discipline = 0;
    t.series = {seriesOf(1, {shotAt(0, {1, 2}, group::PointMm{0, 0}, 10.4, 10),
                             shotAt(1, {3, -2}, group::PointMm{1, 0}, 9.6, 5)}),
                seriesOf(2, {shotAt(0, {-2, 0}, group::PointMm{-2, 1}, 10.0, 10)})};
    diary::Series sighter = seriesOf(3, {shotAt(0, {20, 20}, group::PointMm{0, 0}, 5.0, 0)});
    sighter.sighter = true;
    live::Board board;
    board.setTrainings({t});
    club::LiveTraining changed = t;
    changed.series = {seriesOf(2, {shotAt(0, {-2, 0}, group::PointMm{-2, 1}, 10.0, 10),
                                   shotAt(1, {2, 4}, std::nullopt, 8.0, std::nullopt)})};
    QCOMPARE(board.take(changed, 2), t.lane);
    changed.series = {sighter};
    board.take(changed, 3);
    const club::Viewer coach{u"trainer"_s, true, {}};
    const QJsonObject lane =
        QJsonDocument::fromJson(*board.laneFrame(t.lane, coach, {})).object()[u"lane"_s].toObject();
    QCOMPARE(lane[u"shots"_s].toInt(), 4);
    QCOMPARE(lane[u"series"_s].toArray().size(), 3);
    QCOMPARE(lane[u"series"_s][0][u"sum"_s].toDouble(), 20.0);
    QCOMPARE(lane[u"series"_s][1][u"sum"_s].toDouble(), 18.0);
    QVERIFY(lane[u"series"_s][2][u"sighter"_s].toBool());
    QCOMPARE(lane[u"calls10"_s].toDouble(), 2.0 / 3.0);
    QCOMPARE(lane[u"mpi"_s][0].toDouble(), 1.0);
    QCOMPARE(lane[u"mpi"_s][1].toDouble(), 1.0);
    QCOMPARE(lane[u"callError"_s][0].toDouble(), 1.0);
    QVERIFY(qAbs(lane[u"callError"_s][1].toDouble() + 1.0 / 3.0) < 1e-9);
    QVERIFY(qAbs(lane[u"spread"_s].toDouble() - 5.0645) < 1e-4);
    // Another shooter's login sees nothing of Bert's lane.
    QVERIFY(!board.laneFrame(t.lane, club::Viewer{u"anna"_s, false, {u"anna"_s}}, {}));
}

void LiveTest::commandLineAnswers_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("says");
    const QString verein = u"postgresql://trainer@127.0.0.1/verein"_s;
    QTest::newRow("version") << QStringList{u"--version"_s} << 0 << u"ankerblick-live 0."_s;
    QTest::newRow("no server") << QStringList{u"--ohne-tls"_s} << 1 << u"--verein fehlt"_s;
    QTest::newRow("a password on the command line")
        << QStringList{u"--verein"_s, u"postgresql://trainer:geheim@127.0.0.1/verein"_s,
                       u"--ohne-tls"_s}
        << 1 << u"~/.pgpass"_s;
    QTest::newRow("no TLS on the network")
        << QStringList{u"--verein"_s, verein} << 1 << u"--ohne-tls in einem geschlossenen"_s;
    QTest::newRow("a certificate without its key")
        << QStringList{u"--verein"_s, verein, u"--zertifikat"_s, u"c.pem"_s} << 1
        << u"gehören zusammen"_s;
    QTest::newRow("a port that is none") << QStringList{u"--verein"_s,  verein,      u"--adresse"_s,
                                                        u"127.0.0.1"_s, u"--port"_s, u"achtzig"_s}
                                         << 1 << u"1 bis 65535"_s;
}

void LiveTest::commandLineAnswers() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, says);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(ANKERBLICK_LIVE), arguments);
    QVERIFY(program.waitForFinished(10000));
    const QString output =
        QString::fromUtf8(program.readAllStandardOutput() + program.readAllStandardError());
    QCOMPARE(program.exitCode(), status);
    QVERIFY2(output.contains(says), qPrintable(output));
}

// The club's server decides: its logins with their own passwords, nothing
// else; a request from another origin is not even tried.
void LiveTest::loginIsChecked_data() {
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("origin");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("coach");
    QTest::newRow("the coach") << u"trainer"_s << kCoachPassword << QByteArray() << 200 << true;
    QTest::newRow("a shooter") << u"bahn02"_s << kLanePassword << QByteArray() << 200 << false;
    QTest::newRow("a wrong password")
        << u"trainer"_s << u"falsch"_s << QByteArray() << 401 << false;
    // libpq would take the view's own password from its ~/.pgpass.
    QTest::newRow("no password") << u"trainer"_s << QString() << QByteArray() << 401 << false;
    QTest::newRow("another site") << u"trainer"_s << kCoachPassword << "https://example.org"_ba
                                  << 400 << false;
}

void LiveTest::loginIsChecked() {
    QFETCH(QString, login);
    QFETCH(QString, password);
    QFETCH(QByteArray, origin);
    QFETCH(int, status);
    QFETCH(bool, coach);
    const HttpAnswer answer =
        post(u"/anmelden"_s, {{u"login"_s, login}, {u"password"_s, password}}, origin);
    QCOMPARE(answer.status, status);
    QVERIFY(answer.securityPolicy.contains("default-src 'none'"));
    if (status != 200) {
        QVERIFY(answer.cookie.isEmpty());
        return;
    }
    QCOMPARE(answer.body[u"login"_s].toString(), login);
    QCOMPARE(answer.body[u"coach"_s].toBool(), coach);
    for (const char* part : {"ankerblick_live=", "HttpOnly", "SameSite=Strict", "Secure"})
        QVERIFY2(answer.cookie.contains(part), answer.cookie.constData());
    // Nothing of the password is kept.
    QFile sessions(m_dir.filePath(u"sitzungen.json"_s));
    QVERIFY(sessions.open(QIODevice::ReadOnly));
    const QByteArray kept = sessions.readAll();
    QVERIFY(!kept.contains(password.toUtf8()));
    const QByteArray token = answer.cookie.split(';').front().split('=').back();
    QVERIFY(token.size() >= 40);
    QVERIFY(!kept.contains(token));
    QCOMPARE(int(sessions.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther)), 0);
}

void LiveTest::aWrongPasswordIsRefusedInThePage() {
    Browser browser(m_driver, QSize(390, 844), u"de"_s);
    QVERIFY2(browser.isOpen(), qPrintable(browser.error()));
    logIn(browser, u"bahn01"_s, u"Bahn-Passwort 6"_s);
    QVERIFY(browser.waitUntil(u"return document.getElementById('login-problem').textContent "
                              u"=== 'Anmeldung oder Passwort falsch.'"_s,
                              10000));
    QVERIFY(browser.run(u"return document.querySelectorAll('.tile').length"_s).toInt() == 0);
}

// A lane sends a series; the coach's page shows it within a second, the
// call and the hit where they were shot (cx = x, cy = -y in millimetres).
void LiveTest::aShotAppearsWithinASecond() {
    logIn(*m_coach, u"trainer"_s, kCoachPassword);
    QVERIFY(m_coach->waitUntil(u"return document.getElementById('connection').textContent "
                               u"=== 'Live'"_s,
                               10000));
    send(0, seriesOf(1, {shotAt(0, {3.5, -1.5}, group::PointMm{1.0, 2.0}, 10.2, 10)}));
    QElapsedTimer since;
    since.start();
    const QString shown = kTileOf + u"?.querySelector('circle.hit[data-slot=\"1\"]') != null"_s;
    send(0, seriesOf(1, {shotAt(0, {3.5, -1.5}, group::PointMm{1.0, 2.0}, 10.2, 10),
                         shotAt(1, {-4.0, 6.0}, group::PointMm{-2.5, 0.5}, 9.3, 5)}));
    QVERIFY(m_coach->waitUntil(shown, 10000, {u"Anna Berger"_s}));
    const qint64 took = since.elapsed();
    qInfo() << "shot on the page after" << took << "ms";
    QVERIFY2(took <= kSecond, qPrintable(u"%1 ms"_s.arg(took)));
    const QJsonArray marks =
        m_coach
            ->run(kLet + u"return ['hit', 'call'].map(c => {"
                         u" const m = tile.querySelector(`circle.${c}[data-slot=\"1\"]`);"
                         u" return [Number(m.getAttribute('cx')), Number(m.getAttribute('cy'))];"
                         u" });"_s,
                  {u"Anna Berger"_s})
            .toArray();
    QCOMPARE(marks.size(), 2);
    QCOMPARE(marks[0][0].toDouble(), -4.0);
    QCOMPARE(marks[0][1].toDouble(), -6.0);
    QCOMPARE(marks[1][0].toDouble(), -2.5);
    QCOMPARE(marks[1][1].toDouble(), -0.5);
    // 10,2 + 9,3 = 19,5 in the tile's sum.
    QCOMPARE(m_coach->run(kTileOf + u".querySelector('.sum b').textContent"_s, {u"Anna Berger"_s})
                 .toString(),
             u"19,5"_s);
    // A tap opens the lane with its figures, by hand: the mean point of
    // impact ((3,5 - 4) / 2, (-1,5 + 6) / 2) = (-0,25; 2,25), the call
    // error ((2,5 - 1,5) / 2, (-3,5 + 5,5) / 2) = (0,5; 1,0), the spread
    // |(3,5; -1,5) - (-4; 6)| = 10,61 mm, one call of two rated 10.
    QVERIFY2(m_coach->clickFound(kTileOf, {u"Anna Berger"_s}), qPrintable(m_coach->error()));
    QVERIFY(m_coach->waitUntil(u"return !document.getElementById('lane').hidden"_s, 5000));
    QCOMPARE(
        m_coach
            ->run(u"return [...document.querySelectorAll('#lane-title, #lane-figures dd, "
                  u"#lane-series h3')].map(e => e.textContent).join(' | ')"_s)
            .toString(),
        u"Anna Berger | 2 | 50\u00a0% | 0,3 mm links, 2,3 mm hoch | 0,5 mm rechts, 1,0 mm hoch | "
        u"10,6 mm | Serie 119,5"_s);
    QVERIFY(m_coach->click(u"#back"_s));
    QVERIFY(m_coach->waitUntil(u"return !document.getElementById('lanes').hidden"_s, 5000));
}

void LiveTest::aShooterSeesOnlyTheirLane() {
    send(1, seriesOf(1, {shotAt(0, {0.5, 0.5}, group::PointMm{0, 0}, 10.8, 10)}));
    QVERIFY(m_coach->waitUntil(kTileOf + u" != null"_s, 5000, {u"Bert Claßen"_s}));
    Browser anna(m_driver, QSize(390, 844), u"de"_s);
    QVERIFY2(anna.isOpen(), qPrintable(anna.error()));
    logIn(anna, u"bahn01"_s, kLanePassword);
    QVERIFY(anna.waitUntil(u"return document.querySelectorAll('.tile').length === 1"_s, 10000));
    QCOMPARE(anna.run(u"return document.querySelector('.tile h2').textContent"_s).toString(),
             u"Anna Berger"_s);
    // Bert's next series reaches the coach, and never Anna's page.
    send(1, seriesOf(2, {shotAt(0, {1.5, 0.5}, group::PointMm{0, 0}, 10.5, 10)}));
    QVERIFY(m_coach->waitUntil(
        kTileOf + u"?.querySelector('.sum p, .sum')?.textContent.includes('Serie 2')"_s, 5000,
        {u"Bert Claßen"_s}));
    QTest::qWait(300);
    QCOMPARE(anna.run(u"return [...document.querySelectorAll('.tile h2')]"
                      u".map(h => h.textContent).join()"_s)
                 .toString(),
             u"Anna Berger"_s);
}

// The program ends and starts again: the page says the connection is lost,
// finds the program again by itself with its session, and goes on.
void LiveTest::thePageComesBackAfterARestart() {
    stopLive();
    QVERIFY(m_coach->waitUntil(
        u"return document.getElementById('connection').classList.contains('lost')"_s, 5000));
    QVERIFY(startLive());
    QVERIFY(m_coach->waitUntil(u"return document.getElementById('connection').textContent "
                               u"=== 'Live'"_s,
                               10000));
    QVERIFY(m_coach->run(u"return document.getElementById('login-form').hidden"_s).toBool());
    send(2, seriesOf(1, {shotAt(0, {0.2, -0.4}, group::PointMm{0.1, 0.1}, 10.6, 10)}));
    QVERIFY(m_coach->waitUntil(kTileOf + u" != null"_s, 5000, {u"Carla Dietz"_s}));
}

// The club's server stops as on a crash: the page says the view is not
// current, and once the server is back the program reads it whole again
// by itself and the next shot comes as before.
void LiveTest::theClubsServerStopsAndComesBack() {
    QVERIFY(m_pg.stop());
    QVERIFY(
        m_coach->waitUntil(u"return document.getElementById('connection').textContent === "
                           u"'Vereinsserver nicht erreichbar – die Anzeige ist nicht aktuell.'"_s,
                           10000));
    QVERIFY2(m_pg.start(), qPrintable(m_pg.error()));
    QVERIFY(m_coach->waitUntil(u"return document.getElementById('connection').textContent "
                               u"=== 'Live'"_s,
                               15000));
    send(3, seriesOf(1, {shotAt(0, {-1.0, 1.0}, group::PointMm{0, 0}, 10.7, 10)}));
    QVERIFY(m_coach->waitUntil(kTileOf + u" != null"_s, 20000, {u"Dieter Ernst"_s}));
}

// Ten minutes without a shot dim a lane. The page's clock is put eleven
// minutes ahead; the next frame sets the page to the server's time again,
// and the lane it brings is lit.
void LiveTest::aQuietLaneIsDimmed() {
    QVERIFY(m_coach->run(u"return document.querySelectorAll('.tile.idle').length"_s).toInt() == 0);
    m_coach->run(u"const real = Date.now;"
                 u"Date.now = () => real.call(Date) + 11 * 60 * 1000;"_s);
    QVERIFY(m_coach->waitUntil(u"const tiles = document.querySelectorAll('.tile');"
                               u"return tiles.length > 0 && [...tiles].every(t => "
                               u"t.classList.contains('idle'))"_s,
                               7000));
    send(0, seriesOf(2, {shotAt(0, {0.0, 0.0}, group::PointMm{0, 0}, 10.9, 10)}));
    QVERIFY(
        m_coach->waitUntil(kTileOf + u"?.querySelector('.sum')?.textContent.includes('Serie 2')"_s,
                           5000, {u"Anna Berger"_s}));
    QVERIFY(!m_coach->run(kTileOf + u".classList.contains('idle')"_s, {u"Anna Berger"_s}).toBool());
}

void LiveTest::thePageFits_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("title");      // of the tile's numbers
    QTest::addColumn<QString>("laneOfAnna"); // her tile's lane and discipline
    QTest::newRow("a phone held upright")
        << QSize(390, 844) << u"de"_s << QString() << u"Schüsse"_s << u"Bahn 12 · LP"_s;
    QTest::newRow("a tablet, in English")
        << QSize(1024, 768) << u"en"_s << QString() << u"Shots"_s << u"Lane 12 · AP"_s;
    QTest::newRow("the clubhouse's screen")
        << QSize(1920, 1080) << u"de"_s << u"?vollbild"_s << u"Schüsse"_s << u"Bahn 12 · LP"_s;
}

// Every lane on the page, nothing wider than the screen, no text cut; the
// clubhouse's screen shows every lane at once, without controls.
void LiveTest::thePageFits() {
    QFETCH(QSize, window);
    QFETCH(QString, language);
    QFETCH(QString, page);
    QFETCH(QString, title);
    QFETCH(QString, laneOfAnna);
    for (int lane = 0; lane < int(m_lanes.size()); ++lane)
        send(lane, seriesOf(9, {shotAt(0, {lane - 4.0, 2.0}, group::PointMm{0, 0}, 10.1, 10)}));
    Browser browser(m_driver, window, language);
    QVERIFY2(browser.isOpen(), qPrintable(browser.error()));
    logIn(browser, u"trainer"_s, kCoachPassword);
    QVERIFY(browser.waitUntil(
        u"return document.querySelectorAll('.tile').length === %1"_s.arg(m_lanes.size()), 10000));
    if (!page.isEmpty()) {
        QVERIFY(browser.open(url() + page));
        QVERIFY(browser.waitUntil(
            u"return document.querySelectorAll('.tile').length === %1"_s.arg(m_lanes.size()),
            10000));
    }
    const QJsonObject fit =
        browser
            .run(
                u"const tiles = [...document.querySelectorAll('.tile')];"
                u"return { wide: document.documentElement.scrollWidth - innerWidth,"
                u" high: document.documentElement.scrollHeight - innerHeight,"
                u" cut: [...document.querySelectorAll('.tile h2, .tile b, .tile .numbers p, "
                u"#bar p, #footer p')].filter(e => e.scrollWidth > e.clientWidth + 1).length,"
                u" faces: Math.min(...tiles.map(t => t.querySelector('svg').getBoundingClientRect()"
                u".width)), title: tiles[0].querySelector('.shots').textContent,"
                u" controls: getComputedStyle(document.getElementById('logout')).display,"
                u" order: tiles.map(t => t.querySelector('h2').textContent).join(),"
                u" lane: tiles[4].querySelector('.what').textContent };"_s)
            .toObject();
    QCOMPARE(fit[u"order"_s].toString(), kInLaneOrder);
    QCOMPARE(fit[u"lane"_s].toString(), laneOfAnna);
    QCOMPARE(fit[u"wide"_s].toInt(), 0);
    QCOMPARE(fit[u"cut"_s].toInt(), 0);
    QVERIFY2(fit[u"faces"_s].toDouble() >= 120,
             qPrintable(QString::number(fit[u"faces"_s].toDouble())));
    QVERIFY(fit[u"title"_s].toString().endsWith(title));
    if (!page.isEmpty()) {
        QCOMPARE(fit[u"high"_s].toInt(), 0);
        QCOMPARE(fit[u"controls"_s].toString(), u"none"_s);
    }
    if (const QString folder = qEnvironmentVariable("ANKERBLICK_SCREENSHOTS"); !folder.isEmpty()) {
        QFile shot(
            QDir(folder).filePath(u"live-%1x%2.png"_s.arg(window.width()).arg(window.height())));
        QVERIFY(shot.open(QIODevice::WriteOnly));
        shot.write(browser.screenshot());
    }
}

// After five refusals from one address within minutes, even the right
// password waits.
void LiveTest::tooManyFailuresWait() {
    for (int i = 0; i < 5; ++i)
        post(u"/anmelden"_s, {{u"login"_s, u"trainer"_s}, {u"password"_s, u"raten %1"_s.arg(i)}});
    const HttpAnswer answer =
        post(u"/anmelden"_s, {{u"login"_s, u"trainer"_s}, {u"password"_s, kCoachPassword}});
    QCOMPARE(answer.status, 429);
}

QTEST_MAIN(LiveTest)
#include "tst_live.moc"
