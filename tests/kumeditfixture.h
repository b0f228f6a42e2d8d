// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// What the editor's tests share: the program's windows with the editor shown, the generator
// answered from a script, typing and reading the real boxes, files in a fresh temporary folder.
#pragma once

#include "problem/cp932codec.h"
#include "problemfiles.h"
#include "tests/support/programfixture.h"

#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

class KumiEditFixture
{
protected:
    // For init().
    void setUpEditor()
    {
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
        m_program.emplace();
        m_seams.push_back(
            setRandomSource([this] { return m_draws.isEmpty() ? -1 : m_draws.takeFirst(); }));
        KumiEdit->show();
        QVERIFY(QTest::qWaitForWindowExposed(KumiEdit->window()));
    }

    // For cleanup(): every scripted answer used, and no message box that a test did not take.
    void tearDownEditor()
    {
        const QList<MessageRequest> unexpected = m_program->messages;
        const QStringList dialogAnswers = m_program->dialogAnswers;
        m_program.reset();
        m_seams.clear();
        m_dir.reset();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.value(0).text));
        QVERIFY(dialogAnswers.isEmpty());
        QVERIFY(std::exchange(m_draws, {}).isEmpty());
    }

    ProgramFixture &program() { return *m_program; }

    static QWidget *child(const char *name)
    {
        QWidget *widget = KumiEdit->window()->findChild<QWidget *>(QLatin1String(name));
        if (!widget)
            qFatal("the editor has no control %s", name);
        return widget;
    }

    static void click(const char *name) { QTest::mouseClick(child(name), Qt::LeftButton); }

    // Replaces a box's text as a teacher does: ASCII from the keyboard, anything else committed
    // by the input method.
    static void type(const char *name, const QString &text)
    {
        auto *edit = qobject_cast<QLineEdit *>(child(name));
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        bool ascii = true;
        for (const QChar c : text)
            ascii = ascii && c.unicode() < 0x80;
        if (ascii) {
            QTest::keyClicks(edit, text);
        } else {
            QInputMethodEvent event;
            event.setCommitString(text);
            QCoreApplication::sendEvent(edit, &event);
        }
    }

    // What a box or a label shows.
    static QString shown(const char *name)
    {
        QWidget *widget = child(name);
        if (auto *edit = qobject_cast<QLineEdit *>(widget))
            return edit->text();
        return qobject_cast<QLabel *>(widget)->text();
    }

    static QString counters() { return shown("Label1") + QLatin1Char('/') + shown("Label2"); }

    static QByteArrayList editorLines()
    {
        QByteArrayList lines;
        for (int i = 0; i < KumiEdit->editLines->count(); ++i)
            lines << QByteArray::fromStdString(KumiEdit->editLines->at(i).bytes());
        return lines;
    }

    // prefix + from, prefix + (from + 1), …: lines that tell which line of a file they were.
    static QByteArrayList numbered(const char *prefix, int from, int count)
    {
        QByteArrayList lines;
        for (int i = from; i < from + count; ++i)
            lines << prefix + QByteArray::number(i);
        return lines;
    }

    static QByteArray fileText(const QByteArrayList &lines)
    {
        QByteArray text;
        for (const QByteArray &line : lines)
            text += line + "\r\n";
        return text;
    }

    QString folder() const { return m_dir->path(); }
    QString path(const QString &name) const { return m_dir->filePath(name); }
    void writeFile(const QString &name, const QByteArray &bytes) const
    {
        ProblemFiles::write(path(name), bytes);
    }
    QByteArray readFile(const QString &name) const { return ProblemFiles::read(path(name)); }

    // Opens a file of the temporary folder through the Open button.
    void openFile(const QString &name)
    {
        m_program->dialogAnswers << path(name);
        click("BitBtn2");
    }

    QString takeMessage()
    {
        QList<MessageRequest> &messages = m_program->messages;
        return messages.isEmpty() ? QStringLiteral("(no message)") : messages.takeFirst().text;
    }

    QList<int> m_draws; // what the generator gives next; it runs dry at -1

private:
    std::optional<QTemporaryDir> m_dir; // a fresh one for every test
    std::optional<ProgramFixture> m_program;
    std::vector<SeamRestorer> m_seams;
};
