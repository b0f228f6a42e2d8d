// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
//
// What the editor's tests share: the four windows as the program creates them, with the editor
// shown; dialogs, message boxes and the generator answered from scripts; files in a temporary
// folder.
#pragma once

#include "about/unit1.h"
#include "editor/kumedit.h"
#include "platform/cp932codec.h"
#include "platform/messagebox.h"
#include "platform/services.h"
#include "platform/tapplication.h"
#include "platform/tfiledialog.h"
#include "quiz/kumiro22.h"
#include "results/unit2.h"

#include <QFile>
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
    struct DialogRun
    {
        TFileDialog::Kind kind;
        QString proposed; // the file name the dialog offered
    };

    // For init(): the windows in the program's order, the editor shown.
    void setUpEditor()
    {
        m_dir.emplace();
        QVERIFY(m_dir->isValid());
        setMessageBoxHandler([this](const MessageRequest &request) {
            m_messages << request;
            if (request.buttons == MessageButtons::Ok)
                return MessageAnswer::Ok;
            return m_answers.isEmpty() ? MessageAnswer::Cancel : m_answers.takeFirst();
        });
        TFileDialog::setRunner([this](TFileDialog &dialog) {
            m_dialogRuns << DialogRun {dialog.kind(), dialog.fileName};
            const std::optional<QString> answer
                = m_dialogAnswers.isEmpty() ? std::nullopt : m_dialogAnswers.takeFirst();
            if (answer)
                dialog.fileName = *answer;
            return answer.has_value();
        });
        setRandomSource([this] { return m_draws.isEmpty() ? -1 : m_draws.takeFirst(); });
        m_application = std::make_unique<TApplication>();
        m_application->setTitle(Cp932String::fromAscii("kumiro21"));
        m_application->createForm(Form1);
        m_application->createForm(AboutBox);
        m_application->createForm(Form2);
        m_application->createForm(KumiEdit);
        KumiEdit->show();
        QVERIFY(QTest::qWaitForWindowExposed(KumiEdit->window()));
    }

    // For cleanup(): every scripted answer used, and no message box that a test did not take.
    void tearDownEditor()
    {
        m_application.reset();
        setMessageBoxHandler({});
        TFileDialog::setRunner({});
        setRandomSource({});
        const QList<MessageRequest> unexpected = std::exchange(m_messages, {});
        m_dialogRuns.clear();
        m_dir.reset();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.value(0).text));
        QVERIFY(std::exchange(m_dialogAnswers, {}).isEmpty());
        QVERIFY(std::exchange(m_answers, {}).isEmpty());
        QVERIFY(std::exchange(m_draws, {}).isEmpty());
    }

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

    // "L0", "L1", … "L<count - 1>": lines that tell where they came from.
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

    QString path(const QString &name) const { return m_dir->filePath(name); }

    void writeFile(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path(name)));
    }

    QByteArray readFile(const QString &name) const
    {
        QFile file(path(name));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return file.readAll();
    }

    // Opens a file of the temporary folder through the Open button.
    void openFile(const QString &name)
    {
        m_dialogAnswers << path(name);
        click("BitBtn2");
    }

    QString takeMessage()
    {
        return m_messages.isEmpty() ? QStringLiteral("(no message)") : m_messages.takeFirst().text;
    }

    std::optional<QTemporaryDir> m_dir; // a fresh one for every test
    std::unique_ptr<TApplication> m_application;
    QList<std::optional<QString>> m_dialogAnswers; // a name chooses it, nullopt cancels
    QList<DialogRun> m_dialogRuns;
    QList<MessageAnswer> m_answers; // for the questions; none left answers Cancel
    QList<MessageRequest> m_messages;
    QList<int> m_draws;
};
