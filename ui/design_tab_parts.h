// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What the design tabs do alike: the looks a mode option leaves the boxes and frames in,
// their row of buttons, and a refused calculation.
#pragma once

#include <QList>

#include <string>

class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

std::string textOf(const QLineEdit* box);

// What choosing a single-design mode leaves its boxes: the output grey and disabled, the
// input enabled with the window background. Either may be null (the range mode).
void showModeBoxes(QLineEdit* output, QLineEdit* input);
// The range frame over the single design's, or the single design's alone.
void showRangeFrame(QGroupBox* range, QGroupBox* single, bool showRange);
// Both frames keep their room while hidden, so the page is as tall in every mode and fits
// at the start size whichever mode is chosen.
void keepRoomWhenHidden(const QList<QWidget*>& frames);

// One row of buttons, left-aligned, under both columns of a page, so they widen neither.
QHBoxLayout* buttonRow(const QList<QPushButton*>& buttons);

// Shows a result as current, or as no longer matching its inputs: out of date, its text is
// muted and its tooltip and accessible description say "inputs changed: Calculate again";
// its enabled state and its background stay as they are. A line edit's text or a label's.
void showResultCurrent(QWidget* result, bool current);
extern const char* const OutOfDateText;

// The message box of a calculation the engine refused, with its message.
void showRefusal(QWidget* parent, const char* message);
