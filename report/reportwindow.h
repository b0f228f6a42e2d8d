// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include "platform/tbutton.h"
#include "platform/tform.h"
#include "report/reportsettings.h"
#include "study/historystore.h"

#include <QString>
#include <functional>
#include <memory>

namespace Ui {
class TReportWindow;
}

// 学校への報告: the school's record store, its key and secret, the learner's account, and how
// the sending goes: how many statements wait, when the last batch went, and those the store
// refused with its reasons.
class TReportWindow : public TForm
{
public:
    TReportWindow();
    ~TReportWindow() override;

private:
    std::unique_ptr<Ui::TReportWindow> m_ui; // built first: the controls below bind to it

public:
    TButton SaveButton;
    TButton SendNowButton;
    TButton CloseButton;

    /** @brief Called with the settings and the secret typed (empty: keep the one kept). */
    std::function<void(const ReportSettings &, const QString &secret)> onSave;
    std::function<void()> onSendNow;

    void showSettings(const ReportSettings &settings);
    /** @brief Shows how the sending goes, read from @p store. */
    void showQueue(const HistoryStore &store, const QString &problem);
    /** @brief A line under the settings: what was saved, or why it could not be. */
    void tell(const QString &text);
    QString status() const;
};
