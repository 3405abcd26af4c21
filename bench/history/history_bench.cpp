// What a large or hostile "History.ini" costs the address box: the time of
// the window's load step and of a focus-out reload, and the memory they add.
//
//   history_bench [FOLDER]
//
// Makes each history file in FOLDER (default: a temporary folder), then
// measures each in a fresh process of its own (so that peak memory is that
// file's alone) and prints one line per file.

#include "lists/ListControls.h"
#include "store/ListFile.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Resident and peak resident memory of this process, in KiB.
std::pair<long, long> memoryKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    long rss = 0, peak = 0;
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                rss = line.mid(6).trimmed().split(' ').value(0).toLong();
            else if (line.startsWith("VmHWM:"))
                peak = line.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
    return {rss, peak};
}

int measure(const QString &file)
{
    QComboBox box;
    box.setEditable(true);
    box.setMaxCount(MaxListEntries); // as the address box sets it
    const auto [rssBefore, peakBefore] = memoryKiB();
    QElapsedTimer timer;
    timer.start();
    loadListFile(file, &box);
    const double loadMs = timer.nsecsElapsed() / 1e6;
    // Three focus-outs, as a user moving about the window makes them.
    double focusMs = 0;
    for (int i = 0; i < 3; ++i) {
        timer.restart();
        loadListFile(file, &box);
        focusMs = std::max(focusMs, timer.nsecsElapsed() / 1e6);
    }
    const auto [rssAfter, peakAfter] = memoryKiB();
    std::printf("%.1f %.1f %ld %ld %d\n", loadMs, focusMs, rssAfter - rssBefore, peakAfter - rssBefore, box.count());
    return 0;
}

void makeFile(const QString &path, qint64 lines, qint64 lineBytes, qint64 bigLine)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QByteArray line = "http://history.example/" + QByteArray(std::max<qint64>(0, lineBytes - 25), 'p') + "\r\n";
    QByteArray block;
    for (int i = 0; i < 1000; ++i)
        block += line;
    qint64 written = 0;
    if (bigLine > 0) {
        const QByteArray chunk(1 << 20, 'x');
        for (qint64 done = 0; done < bigLine; done += chunk.size())
            file.write(chunk);
        file.write("\r\n");
    }
    while (written + 1000 <= lines) {
        file.write(block);
        written += 1000;
    }
    for (; written < lines; ++written)
        file.write(line);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == u"--measure")
        return measure(args[2]);

    QTemporaryDir temp;
    const QString folder = args.size() > 1 ? args[1] : temp.path();
    QDir().mkpath(folder);
    struct Case
    {
        const char *name;
        qint64 lines, lineBytes, bigLine;
    };
    const Case cases[] = {
        {"one line", 1, 40, 0},
        {"32,767 lines of 100 bytes (a full list)", 32767, 100, 0},
        {"200 MB, 2,000,000 lines of 100 bytes", 2000000, 100, 0},
        {"200 MB, 32,767 lines of 6,100 bytes", 32767, 6100, 0},
        {"one 100 MB line, then 10 lines", 10, 100, 100 << 20},
    };
    std::printf("%-42s %10s %14s %14s %14s %8s\n", "History.ini", "load ms", "focus-out ms", "memory + MiB",
                "peak + MiB", "entries");
    for (const Case &c : cases) {
        const QString path = folder + QStringLiteral("/History.ini");
        makeFile(path, c.lines, c.lineBytes, c.bigLine);
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--measure"), path});
        child.waitForFinished(600000);
        const QList<QByteArray> f = child.readAllStandardOutput().trimmed().split(' ');
        std::printf("%-42s %10s %14s %14.1f %14.1f %8s\n", c.name, f.value(0).constData(), f.value(1).constData(),
                    f.value(2).toLong() / 1024.0, f.value(3).toLong() / 1024.0, f.value(4).constData());
        QFile::remove(path);
    }
    return 0;
}
