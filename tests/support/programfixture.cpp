// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#include "tests/support/programfixture.h"

// Every seam is installed before the application's windows are created, so a dialog raised during
// creation already meets the script.
ProgramFixture::ProgramFixture(Run run)
    : m_application(std::make_unique<TApplication>())
{
    m_seams.push_back(setMessageBoxHandler([this](const MessageRequest &request) {
        messages << request;
        return messageAnswer;
    }));
    m_seams.push_back(TFileDialog::setRunner([this](TFileDialog &dialog) {
        proposedNames << dialog.fileName;
        startFolders << dialog.startFolder();
        // No answers left and an empty first answer both count as Cancel; an empty answer is
        // consumed so the next dialog takes the one after it.
        if (dialogAnswers.isEmpty() || dialogAnswers.constFirst().isEmpty()) {
            if (!dialogAnswers.isEmpty())
                dialogAnswers.removeFirst();
            return false;
        }
        dialog.fileName = dialogAnswers.takeFirst();
        dialog.fileNames = {dialog.fileName};
        return true;
    }));
    m_seams.push_back(setClockSource([this] { return now; }));
    // The learning history goes to the test's own data folder, never the user's.
    QStandardPaths::setTestModeEnabled(true);
    if (run == Run::First)
        Settings::clear();
    createProgramWindows(*m_application);
}

ProgramFixture::~ProgramFixture()
{
    // The application is destroyed while the scripted seams are still in place.
    m_application.reset();
    m_seams.clear();
}
