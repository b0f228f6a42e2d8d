// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The KUMIRO authors
#pragma once

class QWidget;

// For the start-up probes: once `window` has been painted for the first time, writes one byte to
// standard output (the benchmark that started the process stops its clock there) and ends the
// event loop.
void reportFirstPaint(QWidget &window);
