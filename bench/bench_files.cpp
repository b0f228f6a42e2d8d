// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// Reading and writing a problem file of 100,000 records, each against the least any program must
// do for the same result: reading the bytes and finding the line ends, or writing the bytes once.
#include "generatedproblem.h"
#include "problem/stringlist.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kRecords = 100'000;

QString source()
{
    return generatedProblemFile(kRecords);
}

QString saved()
{
    return QFileInfo(source()).dir().filePath(QStringLiteral("saved.kmd"));
}

QByteArray sourceBytes()
{
    QFile file(source());
    if (!file.open(QIODevice::ReadOnly))
        qFatal("benchmark: cannot read the source file");
    return file.readAll();
}

int openOrDie(const QString &path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags, 0644);
    if (fd < 0)
        qFatal("benchmark: cannot open %s", qPrintable(path));
    return fd;
}

void writeOrDie(int fd, const QByteArray &bytes)
{
    if (::write(fd, bytes.constData(), bytes.size()) != bytes.size())
        qFatal("benchmark: write failed");
}

// The program keeps one list and loads every file into it, as the quiz does.
void LoadFromFile(benchmark::State &state)
{
    StringList list;
    for (auto _ : state) {
        list.LoadFromFile(source());
        benchmark::DoNotOptimize(list.count());
    }
}

void LoadFloor(benchmark::State &state)
{
    for (auto _ : state) {
        const int fd = openOrDie(source(), O_RDONLY);
        struct stat info;
        if (::fstat(fd, &info) != 0)
            qFatal("benchmark: cannot stat the source file");
        const auto size = static_cast<std::size_t>(info.st_size);
        const std::unique_ptr<char[]> buffer(new char[size]);
        if (::read(fd, buffer.get(), size) != static_cast<ssize_t>(size))
            qFatal("benchmark: short read");
        ::close(fd);
        int lines = 0;
        const char *end = buffer.get() + size;
        for (const char *pos = buffer.get();
             (pos = static_cast<const char *>(std::memchr(pos, '\n', end - pos))); ++pos)
            ++lines;
        benchmark::DoNotOptimize(lines);
    }
}

void SaveToFile(benchmark::State &state)
{
    StringList list;
    list.LoadFromFile(source());
    for (auto _ : state)
        list.SaveToFile(saved());
}

void SaveFloor(benchmark::State &state)
{
    const QByteArray bytes = sourceBytes();
    for (auto _ : state) {
        const int fd = openOrDie(saved(), O_WRONLY | O_CREAT | O_TRUNC);
        writeOrDie(fd, bytes);
        ::close(fd);
    }
}

// What an atomic, durable replacement needs at least, as QSaveFile does it: a nameless file in the
// same folder, the one write, its data on the disk, a name, and the name moved over the old file.
void SaveFloorDurable(benchmark::State &state)
{
    const QByteArray bytes = sourceBytes();
    const QFileInfo target(saved());
    const QByteArray temporary = QFile::encodeName(target.filePath() + QStringLiteral(".new"));
    for (auto _ : state) {
        const int fd = openOrDie(target.path(), O_WRONLY | O_TMPFILE);
        writeOrDie(fd, bytes);
        const QByteArray name = "/proc/self/fd/" + QByteArray::number(fd);
        if (::fdatasync(fd) != 0
            || ::linkat(
                   AT_FDCWD, name.constData(), AT_FDCWD, temporary.constData(), AT_SYMLINK_FOLLOW)
                != 0
            || ::rename(temporary.constData(), QFile::encodeName(target.filePath()).constData())
                != 0)
            qFatal("benchmark: cannot replace the saved file");
        ::close(fd);
    }
}

} // namespace

BENCHMARK(LoadFromFile)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveToFile)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveFloorDurable)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
