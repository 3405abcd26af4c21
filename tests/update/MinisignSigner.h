#pragma once

#include "store/Identity.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

// A maker's key pair for the update suites, made and used with the minisign
// tool itself, so the signatures are those the maker publishes. The suites
// give the program the public key through BRINDLEMAR_SIGNING_PUBLIC_KEY.
class MinisignSigner
{
public:
    MinisignSigner()
    {
        m_ready = !program().isEmpty() && m_dir.isValid()
            && run({"-G", "-W", "-p", path("key.pub"), "-s", path("key.sec")});
        QFile pub(path("key.pub"));
        if (m_ready && pub.open(QIODevice::ReadOnly))
            m_publicKey = QString::fromUtf8(pub.readAll().split('\n').value(1).trimmed());
        m_ready = m_ready && !m_publicKey.isEmpty();
    }

    // The trusted comment the maker signs a file with: its name and the
    // version it brings, this program's own unless told.
    static QString claim(const QString &file, const QString &version = Identity::versionText())
    {
        return QStringLiteral("file:%1 version:%2").arg(file, version);
    }

    // False when minisign is missing (scripts/install-deps.sh installs it).
    bool isReady() const { return m_ready; }
    QString publicKey() const { return m_publicKey; }

    // The ".minisig" text of `data` with `trustedComment` signed in (see
    // claim()); without one, minisign's own, which names the file
    // "payload". Empty when signing failed.
    QByteArray sign(const QByteArray &data, const QString &trustedComment = {}) const
    {
        QFile file(path("payload"));
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
            return {};
        file.close();
        QFile::remove(path("payload.minisig"));
        QStringList arguments{"-S", "-s", path("key.sec"), "-m", path("payload")};
        if (!trustedComment.isEmpty())
            arguments << QStringLiteral("-t") << trustedComment;
        if (!run(arguments))
            return {};
        QFile signature(path("payload.minisig"));
        return signature.open(QIODevice::ReadOnly) ? signature.readAll() : QByteArray();
    }

private:
    static QString program() { return QStandardPaths::findExecutable(QStringLiteral("minisign")); }

    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }

    static bool run(const QStringList &arguments)
    {
        QProcess process;
        process.start(program(), arguments);
        process.closeWriteChannel();
        return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0;
    }

    QTemporaryDir m_dir;
    QString m_publicKey;
    bool m_ready = false;
};
