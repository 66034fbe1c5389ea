#include "cli/script_mode.h"

#include <iostream>
#include <iterator>

#include "cli/json_output.h"
#include "cli/lasting_state.h"
#include "cli/tokens.h"

namespace rpn::cli {

int RunScript(Options options) {
    if (options.tokens.empty()) {
        options.tokens.assign(std::istream_iterator<std::string>(std::cin),
                              std::istream_iterator<std::string>());
    }
    std::string unknown;
    const auto actions = ParseTokens(options.tokens, unknown);
    if (!actions) {
        std::cerr << "rpn-cli: unknown token '" << unknown << "'\n";
        return 2;
    }

    Session session;
    if (options.statePath) {
        if (auto loaded = LoadLastingState(*options.statePath, session.calc); !loaded) {
            std::cerr << "rpn-cli: cannot load " << loaded.reason << "\n";
            return 1;
        }
    }
    if (!options.loadPath.empty()) {
        if (auto loaded = LoadStateFile(options.loadPath, session.calc); !loaded) {
            std::cerr << "rpn-cli: cannot load " << loaded.reason << "\n";
            return 1;
        }
    }

    for (const auto& action : *actions) Perform(action, session);

    if (options.statePath) {
        if (auto saved = SaveLastingState(*options.statePath, session.calc); !saved) {
            std::cerr << "rpn-cli: cannot save " << saved.reason << "\n";
            return 1;
        }
    }
    if (!options.savePath.empty()) {
        if (auto saved = SaveStateFile(options.savePath, session.calc); !saved) {
            std::cerr << "rpn-cli: cannot save " << saved.reason << "\n";
            return 1;
        }
    }
    std::cout << StateJson(session.calc, session.clipboard) << "\n";
    return options.strict && ShowsError(session.calc) ? 3 : 0;
}

}  // namespace rpn::cli
