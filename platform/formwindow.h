// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

#include <QMainWindow>

class TForm;

// The Qt window behind a TForm: passes its close and show events on to the form.
class FormWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit FormWindow(TForm &form);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    TForm &m_form;
};
