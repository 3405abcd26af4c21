// Kill tests with figures: what is left on disk when a writer of ours is
// killed (SIGKILL) at a random moment, and whether parallel writers lose or
// tear a line.
//
//   kill_bench rewrite ROUNDS      a list-file rewrite killed at random, ROUNDS times
//   kill_bench appends COUNT       two processes append COUNT lines each while a
//                                  third keeps rewriting the file
//   kill_bench import ROUNDS [N]   brindlemar-reg importing N values (default
//                                  100,000), killed at random, ROUNDS times
//   kill_bench importtime N        how long importing N values takes
//   kill_bench deep DEPTH...       how long importing one key DEPTH levels deep takes
//
// Each prints its figures and exits 1 when any round left a torn file, a
// lost line or a partial import.

#include "store/ListFile.h"
#include "core/RegistryStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray linesBytes(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

// Starts this program in one of its child modes and waits for its "ready".
std::unique_ptr<QProcess> startChild(const QStringList &arguments, const QProcessEnvironment &environment = {})
{
    auto child = std::make_unique<QProcess>();
    if (!environment.isEmpty())
        child->setProcessEnvironment(environment);
    child->start(QCoreApplication::applicationFilePath(), arguments);
    if (!child->waitForStarted(10000) || !child->waitForReadyRead(10000)
        || !child->readLine().startsWith("ready")) {
        std::fprintf(stderr, "child %s did not start\n", qPrintable(arguments.join(u' ')));
        std::exit(2);
    }
    return child;
}

void killNow(QProcess &child)
{
    ::kill(pid_t(child.processId()), SIGKILL);
    child.waitForFinished(10000);
}

void sleepMicroseconds(qint64 us)
{
    if (us > 0)
        QThread::usleep(quint64(us));
}

void ready()
{
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
}

// --- a rewrite killed at random --------------------------------------------

QStringList rewriteContent(char which)
{
    // Two contents of different lengths, so that a file cut to either
    // length, or a mix of both, shows.
    QStringList lines;
    const int count = which == 'a' ? 20000 : 26000;
    for (int i = 0; i < count; ++i)
        lines.append(QStringLiteral("http://%1.example/page/%2").arg(QLatin1Char(which)).arg(i));
    return lines;
}

int rewriterChild(const QString &path)
{
    const QStringList a = rewriteContent('a'), b = rewriteContent('b');
    ready();
    for (;;) {
        saveListFile(path, b);
        saveListFile(path, a);
    }
}

int rewrite(int rounds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("History.ini"));
    const QByteArray a = linesBytes(rewriteContent('a')), b = linesBytes(rewriteContent('b'));
    writeAll(path, a);

    // One rewrite's time, so that the kills fall before, in and after writes.
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 10; ++i)
        saveListFile(path, i % 2 ? rewriteContent('a') : rewriteContent('b'));
    const qint64 oneRewriteUs = timer.nsecsElapsed() / 10000;

    int whole[2] = {0, 0}, torn = 0, leftovers = 0;
    for (int round = 0; round < rounds; ++round) {
        auto child = startChild({QStringLiteral("--rewriter"), path});
        sleepMicroseconds(QRandomGenerator::global()->bounded(qint64(4 * oneRewriteUs)));
        killNow(*child);
        const QByteArray now = readAll(path);
        if (now == a)
            ++whole[0];
        else if (now == b)
            ++whole[1];
        else
            ++torn;
        // A rewrite writes a file beside the old one; a killed one may leave it.
        for (const QString &name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden)) {
            if (name != QLatin1String("History.ini") && !name.endsWith(QLatin1String(".lock"))) {
                ++leftovers;
                QFile::remove(dir.filePath(name));
            }
        }
    }
    std::printf("rewrite killed at random: %d rounds (one rewrite %.1f ms, kills within 0-%.1f ms): "
                "%d old file whole, %d new file whole, %d torn; %d half-written files left beside it\n",
                rounds, oneRewriteUs / 1000.0, 4 * oneRewriteUs / 1000.0, whole[0], whole[1], torn, leftovers);
    return torn == 0 ? 0 : 1;
}

// --- appends while another rewrites ----------------------------------------

QString appendLine(char tag, int number)
{
    return QStringLiteral("%1-%2 http://%1.example/a/long/enough/path?query=%2")
        .arg(QLatin1Char(tag))
        .arg(number, 6, 10, QLatin1Char('0'));
}

int appenderChild(const QString &path, char tag, int count)
{
    ready();
    for (int i = 0; i < count; ++i) {
        if (!appendListLine(path, appendLine(tag, i)))
            return 1;
    }
    return 0;
}

// Rewrites the file again and again, keeping every line and replacing its
// own marker line, and checks every line it reads on the way; stops when
// the stop file appears. Prints its rewrites and the torn lines it saw.
int updaterChild(const QString &path, const QString &stopFile)
{
    ready();
    int rewrites = 0, torn = 0;
    while (!QFile::exists(stopFile)) {
        updateListFile(path, [&rewrites, &torn](QStringList lines) {
            QStringList kept;
            kept.reserve(lines.size() + 1);
            for (const QString &line : lines) {
                // The file's first line is empty; markers are the rewriter's own.
                if (line.isEmpty() || line.startsWith(QLatin1String("R-"))) {
                    if (line.isEmpty())
                        kept.append(line);
                    continue;
                }
                const char tag = line.isEmpty() ? '?' : char(line.at(0).unicode());
                const int number = line.mid(2, 6).toInt();
                if ((tag != 'A' && tag != 'B') || line != appendLine(tag, number))
                    ++torn;
                kept.append(line);
            }
            kept.append(QStringLiteral("R-%1").arg(++rewrites));
            return kept;
        });
    }
    std::printf("%d %d\n", rewrites, torn);
    return 0;
}

int appends(int count)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("History.ini"));
    const QString stop = dir.filePath(QStringLiteral("stop"));
    writeAll(path, "\r\n");

    QElapsedTimer timer;
    timer.start();
    auto updater = startChild({QStringLiteral("--updater"), path, stop});
    auto first = startChild({QStringLiteral("--appender"), path, QStringLiteral("A"), QString::number(count)});
    auto second = startChild({QStringLiteral("--appender"), path, QStringLiteral("B"), QString::number(count)});
    bool appendersOk = true;
    for (QProcess *child : {first.get(), second.get()}) {
        appendersOk = child->waitForFinished(600000) && child->exitStatus() == QProcess::NormalExit
            && child->exitCode() == 0 && appendersOk;
    }
    writeAll(stop, "stop");
    updater->waitForFinished(60000);
    const QList<QByteArray> report = updater->readAll().trimmed().split(' ');
    const double seconds = timer.nsecsElapsed() / 1e9;

    int next[2] = {0, 0}, outOfOrder = 0, torn = report.value(1).toInt();
    for (const QString &line : readListLines(path)) {
        if (line.isEmpty() || line.startsWith(QLatin1String("R-")))
            continue;
        const int who = line.startsWith(u'A') ? 0 : line.startsWith(u'B') ? 1 : -1;
        if (who < 0 || line != appendLine(who ? 'B' : 'A', line.mid(2, 6).toInt())) {
            ++torn;
            continue;
        }
        if (line.mid(2, 6).toInt() != next[who])
            ++outOfOrder;
        next[who] = line.mid(2, 6).toInt() + 1;
    }
    const int lost = (count - next[0]) + (count - next[1]);
    std::printf("two processes appending %d lines each while a third rewrote the file %s times (%.1f s): "
                "%d lost, %d out of order, %d torn%s\n",
                count, report.value(0).constData(), seconds, lost, outOfOrder, torn,
                appendersOk ? "" : "; an appender failed");
    return lost == 0 && outOfOrder == 0 && torn == 0 && appendersOk ? 0 : 1;
}

// --- import killed at random -----------------------------------------------

constexpr quint32 CurrentUser = 0x80000001u;
constexpr int ValuesPerKey = 1000;

QByteArray importFile(int values)
{
    QByteArray text = "Windows Registry Editor Version 5.00\r\n";
    for (int i = 0; i < values; ++i) {
        if (i % ValuesPerKey == 0)
            text += "\r\n[HKEY_CURRENT_USER\\Software\\Import\\K" + QByteArray::number(i / ValuesPerKey) + "]\r\n";
        text += "\"v" + QByteArray::number(i) + "\"=\"value number " + QByteArray::number(i) + "\"\r\n";
    }
    return text;
}

// The values the store holds under the import's keys; nullopt when it
// cannot be opened or was found damaged.
std::optional<int> importedValues(const QString &store, int keys)
{
    RegistryStore registry(store);
    if (registry.access() != RegistryStore::Access::ReadWrite || !registry.damagedCopy().isEmpty())
        return std::nullopt;
    int count = 0;
    for (int k = 0; k < keys; ++k)
        count += int(registry.values(CurrentUser, QStringLiteral("Software\\Import\\K%1").arg(k)).size());
    return count;
}

void removeStore(const QString &store)
{
    for (const char *suffix : {"", "-wal", "-shm"})
        QFile::remove(store + QLatin1String(suffix));
}

QProcessEnvironment storeEnvironment(const QString &store)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("BRINDLEMAR_REGISTRY"), store);
    return environment;
}

// Imports the file with the tool; the time it took, or -1 when it failed.
qint64 timedImport(const QString &store, const QString &file)
{
    QProcess tool;
    tool.setProcessEnvironment(storeEnvironment(store));
    QElapsedTimer timer;
    timer.start();
    tool.start(QStringLiteral(BRINDLEMAR_REG_PATH), {QStringLiteral("import"), file});
    if (!tool.waitForFinished(600000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return -1;
    return timer.nsecsElapsed() / 1000;
}

int importKilled(int rounds, int values)
{
    QTemporaryDir dir;
    const QString store = dir.filePath(QStringLiteral("registry.sqlite3"));
    const QString file = dir.filePath(QStringLiteral("import.reg"));
    writeAll(file, importFile(values));
    const int keys = (values + ValuesPerKey - 1) / ValuesPerKey;

    const qint64 importUs = timedImport(store, file);
    if (importUs < 0 || importedValues(store, keys) != values) {
        std::fprintf(stderr, "the import itself failed\n");
        return 1;
    }
    int all = 0, none = 0, partial = 0, damaged = 0;
    for (int round = 0; round < rounds; ++round) {
        removeStore(store);
        QProcess tool;
        tool.setProcessEnvironment(storeEnvironment(store));
        tool.start(QStringLiteral(BRINDLEMAR_REG_PATH), {QStringLiteral("import"), file});
        tool.waitForStarted(10000);
        sleepMicroseconds(QRandomGenerator::global()->bounded(qint64(importUs * 11 / 10)));
        killNow(tool);
        const auto held = importedValues(store, keys);
        if (!held)
            ++damaged;
        else if (*held == values)
            ++all;
        else if (*held == 0)
            ++none;
        else
            ++partial;
    }
    std::printf("import of %d values killed at random: %d rounds (one import %.2f s, kills within 0-%.2f s): "
                "%d all, %d none, %d partial, %d stores damaged\n",
                values, rounds, importUs / 1e6, importUs * 1.1 / 1e6, all, none, partial, damaged);
    return partial == 0 && damaged == 0 ? 0 : 1;
}

int importTime(int values)
{
    QTemporaryDir dir;
    const QString store = dir.filePath(QStringLiteral("registry.sqlite3"));
    const QString file = dir.filePath(QStringLiteral("import.reg"));
    writeAll(file, importFile(values));
    const qint64 us = timedImport(store, file);
    const bool complete = us >= 0 && importedValues(store, (values + ValuesPerKey - 1) / ValuesPerKey) == values;
    std::printf("import of %d values into a new store: %.2f s%s\n", values, us / 1e6, complete ? "" : " (FAILED)");
    return complete ? 0 : 1;
}

int deep(const QStringList &depths)
{
    int status = 0;
    for (const QString &depthText : depths) {
        const int depth = depthText.toInt();
        QTemporaryDir dir;
        const QString store = dir.filePath(QStringLiteral("registry.sqlite3"));
        const QString file = dir.filePath(QStringLiteral("deep.reg"));
        // As an export of one deep key: every level its own key line.
        QByteArray text = "Windows Registry Editor Version 5.00\r\n";
        QByteArray key = "HKEY_CURRENT_USER\\Deep";
        for (int i = 0; i < depth; ++i) {
            key += "\\Level" + QByteArray::number(i);
            text += "\r\n[" + key + "]\r\n\"n\"=dword:00000001\r\n";
        }
        writeAll(file, text);
        const qint64 us = timedImport(store, file);
        std::printf("import of a key %d levels deep (%.1f MB file): %.2f s%s\n", depth, text.size() / 1e6, us / 1e6,
                    us < 0 ? " (FAILED)" : "");
        status |= us < 0;
    }
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString mode = args.value(0);
    if (mode == u"--rewriter")
        return rewriterChild(args.value(1));
    if (mode == u"--appender")
        return appenderChild(args.value(1), char(args.value(2).at(0).unicode()), args.value(3).toInt());
    if (mode == u"--updater")
        return updaterChild(args.value(1), args.value(2));
    if (mode == u"rewrite")
        return rewrite(args.value(1, QStringLiteral("1000")).toInt());
    if (mode == u"appends")
        return appends(args.value(1, QStringLiteral("10000")).toInt());
    if (mode == u"import")
        return importKilled(args.value(1, QStringLiteral("100")).toInt(), args.value(2, QStringLiteral("100000")).toInt());
    if (mode == u"importtime")
        return importTime(args.value(1, QStringLiteral("500000")).toInt());
    if (mode == u"deep")
        return deep(args.mid(1));
    std::fprintf(stderr, "usage: kill_bench rewrite ROUNDS | appends COUNT | import ROUNDS [VALUES] | "
                         "importtime VALUES | deep DEPTH...\n");
    return 2;
}
