// A push button that draws nothing: it takes clicks and keys over whatever lies beneath.
#pragma once

#include <QPushButton>

class COwnerDrawButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    // The owner never draws it, so the picture under it shows through.
    void paintEvent(QPaintEvent* event) override;
};
