#pragma once

// Sizes for the hand-built forms, whose widgets start at a reference
// geometry and are widened where their texts need more room at the font in
// use.

class QPushButton;

// The width a push button needs to show its text: the text with the style's
// margin and frame on both sides. (The style's own size hint asks for a wide
// button whatever the text, which small browse buttons must not become.)
int ButtonTextWidth(const QPushButton* button);
