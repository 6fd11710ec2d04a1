// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A caption that wraps between words but never inside a unit: "Hydraulic Conductivity
// (ft/day)" may go onto two lines before "(ft/day)", never as "(ft/" and "day)". The text it
// holds (and gives to assistive technology) is the caption as written; only its drawing and
// measuring keep a unit whole.
#pragma once

#include <QLabel>

class CaptionLabel : public QLabel {
    Q_OBJECT
  public:
    explicit CaptionLabel(const QString& text = QString(), QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

    // The text as drawn: a word joiner after each slash between two characters.
    static QString unbroken(const QString& text);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // Only plain, wrapped captions are drawn here; the rest as a label draws them.
    bool ownDrawing() const;
    QSize textSize(int width) const;
    int frameWidth() const;
};
