// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// No binary of the build tree looks for shared libraries in the working directory: an empty
// entry of a RUNPATH or RPATH means it, and so does a relative one, so a library placed where the
// program is started would run its code.
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

bool isSharedOrExecutableElf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(18);
    constexpr char kElfMagic[] = "\x7f"
                                 "ELF";
    if (!header.startsWith(kElfMagic) || header.size() < 18)
        return false;
    // e_type, little-endian on the machines the program is built on: 2 executable, 3 shared.
    const int type = static_cast<unsigned char>(header[16]);
    return type == 2 || type == 3;
}

/** Every search-path entry of @p path's dynamic section that is empty or not absolute. */
QStringList unsafeEntries(const QString &path)
{
    QProcess readelf;
    readelf.start(QStringLiteral(KUMIRO_READELF), {QStringLiteral("-d"), path});
    if (!readelf.waitForFinished() || readelf.exitCode() != 0)
        return {QStringLiteral("readelf failed: ")
            + QString::fromLocal8Bit(readelf.readAllStandardError())};
    static const QRegularExpression pathLine(
        QStringLiteral(R"(\((?:RUNPATH|RPATH)\)[^\[]*\[(.*)\])"));
    QStringList unsafe;
    auto lines = pathLine.globalMatch(QString::fromLocal8Bit(readelf.readAllStandardOutput()));
    while (lines.hasNext()) {
        // A list of entries split by colons: "a::b" and ":a" hold empty ones.
        for (const QString &entry : lines.next().captured(1).split(QLatin1Char(':'))) {
            const bool besideTheBinary = entry.startsWith(QLatin1String("$ORIGIN"))
                || entry.startsWith(QLatin1String("${ORIGIN}"));
            if (!entry.startsWith(QLatin1Char('/')) && !besideTheBinary)
                unsafe << (entry.isEmpty() ? QStringLiteral("(empty)") : entry);
        }
    }
    return unsafe;
}

} // namespace

class TestLibraryPaths : public QObject
{
    Q_OBJECT
private slots:
    void noBinarySearchesTheWorkingDirectory();
};

void TestLibraryPaths::noBinarySearchesTheWorkingDirectory()
{
    // The walk must reach the programs, the modules and the test programs, this one included.
    QStringList expected;
    for (const QString &binary : QStringLiteral(KUMIRO_EXPECTED_BINARIES).split(QLatin1Char('|'))) {
        const QString canonical = QFileInfo(binary).canonicalFilePath();
        expected << (canonical.isEmpty() ? binary : canonical);
    }
    expected << QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();

    QStringList faults;
    QDirIterator walk(QStringLiteral(KUMIRO_BUILD_TREE), QDir::Files | QDir::NoSymLinks,
        QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString path = walk.next();
        if (!isSharedOrExecutableElf(path))
            continue;
        expected.removeAll(QFileInfo(path).canonicalFilePath());
        const QStringList unsafe = unsafeEntries(path);
        if (!unsafe.isEmpty())
            faults << path + QStringLiteral(": ") + unsafe.join(QStringLiteral(", "));
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    QVERIFY2(expected.isEmpty(),
        qPrintable(QStringLiteral("not found in the build tree: ") + expected.join(u' ')));
}

QTEST_GUILESS_MAIN(TestLibraryPaths)
#include "tst_librarypaths.moc"
