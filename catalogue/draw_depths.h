// The global draw depths of the game's scenes and dialogs, in drawing order: a node of a greater
// depth draws over one of a smaller depth whatever their places in the tree.
#pragma once

// The solve scene's board frame and the list's problem cards.
inline constexpr float kCardDepth = 180;
// The clipped board in the frame or card.
inline constexpr float kBoardClipDepth = 200;
// The solve scene's texts and a card's title over the board.
inline constexpr float kBoardTextDepth = 201;
// The solve scene's result and message panels; its move markers start here and count up, so the
// latest slides over the earlier ones.
inline constexpr float kSolvePanelDepth = 1000;
inline constexpr float kFirstMarkerDepth = 1000;
// The list scene's background bands, its top bar with every button on it, and the tab marks.
inline constexpr float kTopBandDepth = 9990;
inline constexpr float kBottomBandDepth = 9991;
inline constexpr float kTopBarDepth = 9992;
inline constexpr float kTabCheckDepth = 9993;
inline constexpr float kTabLabelDepth = 9994;
// The loading scene's texts.
inline constexpr float kIntroTextDepth = 9994;
// A dialog's shade over the list scene.
inline constexpr float kDialogShadeDepth = 10000;
// What the solve scene's message panel carries: its button and its message lines.
inline constexpr float kPanelContentDepth = 10001;
// The page picker: the page grid, the strip over its top, the page buttons, their badges and
// the badge numbers.
inline constexpr float kPageGridDepth = 90000;
inline constexpr float kPageStripDepth = 90002;
inline constexpr float kPageButtonDepth = 90004;
inline constexpr float kPageBadgeDepth = 90005;
inline constexpr float kPageBadgeNumberDepth = 90006;
// A dialog's panel, what stands on it (the search field, the radio marks unchecked and checked).
inline constexpr float kDialogPanelDepth = 99000;
inline constexpr float kDialogFieldDepth = 99001;
inline constexpr float kRadioCheckDepth = 99002;
// The loading picture shown while a new scene is being built.
inline constexpr float kLoadingDepth = 99010;
// The page picker's button bars, a card's video mark and solved badge, and the badge's number.
inline constexpr float kPagePickerBarDepth = 100000;
inline constexpr float kCardBadgeDepth = 100000;
inline constexpr float kCardBadgeNumberDepth = 100001;
// The dialogs' buttons, the cancel button above the rest.
inline constexpr float kDialogButtonDepth = 990001;
inline constexpr float kDialogCancelButtonDepth = 990003;
// A stone's move number, over everything on the board.
inline constexpr float kMoveNumberDepth = 999999;

// Local draw orders among the children of the list scene and the page picker, for nodes that
// keep the global depth 0: the scrolling list and page grid, the empty tab's hint lines over
// them, and the page picker's button bars.
inline constexpr int kScrollAreaOrder = 1101;
inline constexpr int kHintLineOrder = 1102;
inline constexpr int kButtonBarOrder = 1103;
