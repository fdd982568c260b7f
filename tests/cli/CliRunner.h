#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace nuvex::test {

// What one run of nuvex-cli left behind.
struct CliRun {
    int code = -1;
    QString out;
    QString err;

    QJsonDocument json() const { return QJsonDocument::fromJson(out.toUtf8()); }
    QJsonObject object() const { return json().object(); }
    QJsonArray array() const { return json().array(); }
};

// Starts the built nuvex-cli in a C locale environment (regional settings en_US) and waits.
CliRun runCli(const QStringList& args, const QByteArray& input = {});
// The same through a program that starts it (e.g. one that changes the user): wrapper[0] runs
// with wrapper[1..], the tool's path and args.
CliRun runCliVia(const QStringList& wrapper, const QStringList& args, const QByteArray& input = {});

// A temporary directory with helpers for portfolios made through the tool itself.
class CliTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // A new empty portfolio; fails the test when that does not work.
    QString newPortfolio(const QString& name = QStringLiteral("p.nvx"));
    QString writeFile(const QString& name, const QByteArray& bytes);
    QByteArray readFile(const QString& path) const;
    // new + import of the CSV text; the import must succeed.
    QString portfolioWith(const QByteArray& csv, const QString& name = QStringLiteral("p.nvx"));
    // Titles of `cards --json`, in file order.
    QStringList titles(const QString& file);

private:
    QTemporaryDir m_dir;
};

} // namespace nuvex::test
