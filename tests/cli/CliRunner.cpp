/*
 * Runs the built command-line tool as a child process and returns its exit code together with its
 * standard output and standard error as text. The CliTest fixture builds portfolios in its
 * temporary directory by running the tool's own commands through runCli. When a step fails, the
 * fixture reports it with the tool's standard error and lets the test run on.
 */
#include "cli/CliRunner.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

namespace nuvex::test {

CliRun runCli(const QStringList& args, const QByteArray& input)
{
    return runCliVia({}, args, input);
}

CliRun runCliVia(const QStringList& wrapper, const QStringList& args, const QByteArray& input)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Forcing the C.UTF-8 locale and removing LANGUAGE keeps messages and number formats
    // independent of the host. Language and regional settings then come only from the tool's own
    // options.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    env.remove(QStringLiteral("LANGUAGE"));
    p.setProcessEnvironment(env);
    if (wrapper.isEmpty())
        p.start(QStringLiteral(NUVEX_CLI), args);
    else
        p.start(wrapper.first(), wrapper.mid(1) + QStringList {QStringLiteral(NUVEX_CLI)} + args);
    if (!p.waitForStarted())
        return {};
    if (!input.isEmpty())
        p.write(input);
    // Closing the write channel even when there is no input gives the tool end of file at once. A
    // command that reads standard input then does not hang until the 60 s timeout.
    p.closeWriteChannel();
    p.waitForFinished(60000);
    CliRun r;
    // A crash, or a run killed by the timeout, gives code -1 and never a real exit status.
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

QString CliTest::newPortfolio(const QString& name)
{
    const QString file = path(name);
    const CliRun r = runCli({QStringLiteral("new"), file});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    return file;
}

QString CliTest::writeFile(const QString& name, const QByteArray& bytes)
{
    QFile f(path(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
}

QByteArray CliTest::readFile(const QString& file) const
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QString CliTest::portfolioWith(const QByteArray& csv, const QString& name)
{
    const QString file = newPortfolio(name);
    const CliRun r = runCli({QStringLiteral("import"), file, writeFile(name + QStringLiteral(".csv"), csv)});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    return file;
}

QStringList CliTest::titles(const QString& file)
{
    const CliRun r = runCli({QStringLiteral("cards"), file, QStringLiteral("--json")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    QStringList out;
    for (const auto& v : r.array())
        out << v.toObject().value(QStringLiteral("title")).toString();
    return out;
}

} // namespace nuvex::test
