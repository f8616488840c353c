// slapduel: the game in a window.
#include "app/DesktopArgs.h"
#include "app/WindowScript.h"
#include "hosts/desktop/DesktopHost.h"

int main(int argc, char** argv) {
    sd::desktop::DesktopOptions options;
    const sd::app::ParseResult parsed = sd::app::parseDesktopArgs({argv + 1, argv + argc}, options);
    if (!parsed.run) return sd::app::report(parsed);
    // The host reaches the script player only through this option, so it has to be set before
    // runDesktop() takes the options.
    options.playScript = sd::app::playScriptInWindow;
    return sd::desktop::runDesktop(options);
}
