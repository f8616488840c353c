// slapduel-balance: plays careers of a modelled player headless and writes what happened,
// match by match, for a designer to read. Exit 0: the files are written (a career that
// cannot finish says so in its last row); 1: a file could not be written; 2: bad arguments.
#include <string>
#include <vector>

#include "app/BalanceArgs.h"
#include "tools/balance/BalanceRun.h"

int main(int argc, char** argv) {
    sd::balance::BalanceOptions options;
    const sd::app::ParseResult parsed = sd::app::parseBalanceArgs({argv + 1, argv + argc}, options);
    if (!parsed.run) return sd::app::report(parsed);
    return sd::balance::runBalance(options);
}
