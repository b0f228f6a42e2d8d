// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
// A build without Qt Network or qtkeychain makes and sends no statements.
#include "schoolreport.h"

#include "platform/messagebox.h"

struct SchoolReport::Parts
{
};

SchoolReport::SchoolReport(HistoryRecorder &, StatementRecorder &)
{
}

SchoolReport::~SchoolReport() = default;

void SchoolReport::start()
{
}

void SchoolReport::showSettings()
{
    showMessageBox({QStringLiteral("学校への報告"),
        QStringLiteral("この版には学校への報告（学習記録ストアへの送信）がありません。"
                       "学習記録と結果ファイルはいつもどおり残ります。"),
        MessageIcon::Information});
}
