#pragma once
// Built-in large icons: the message box's four kinds and the update notice,
// the pictures of the progress window and the result picker's stand-ins.
#include <QImage>

inline constexpr int MessageIconSize = 112;

QImage DrawErrorIcon();        // red disc with a white cross
QImage DrawQuestionIcon();     // blue disc with a question mark
QImage DrawExclamationIcon();  // amber triangle with an exclamation mark
QImage DrawInformationIcon();  // blue disc with an "i"
QImage DrawHotfixIcon();       // green disc with a wrench
QImage DrawUpdateIcon();       // blue disc with a downward arrow into a tray, the new-version dialog
QImage DrawWebIcon();          // globe
QImage DrawClockIcon();        // red alarm clock
QImage DrawToolboxIcon();      // red tool box
QImage DrawNoPosterIcon();     // 68 x 100 grey poster with a film strip
QImage DrawNoPhotoIcon();      // 68 x 100 grey portrait silhouette
QImage DrawRecoveryIcon();     // life buoy, for the crash-recovery window
QImage DrawSplashLogo();       // 360 x 150 film reel and lettering on transparent
QImage DrawDarkOverlay();      // 16 x 16 translucent black, stretched behind captions
QImage DrawWhiteArrow(bool right); // 20 x 36 white chevron, the poster viewer's arrows
QImage DrawWhitePhotoIcon();
QImage DrawTelevisionIcon();   // television set, the series site in the progress window   // 400 x 328 white outline of a picture, the viewer's missing poster
