// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

class TApplication;

/**
 * The program's start: its title and help file, then its four windows (Form1, AboutBox, Form2,
 * KumiEdit), in that order; only the main window is built now, the others when first used. The
 * program, its tests and its benchmarks all start this way.
 */
void createProgramWindows(TApplication &application);
