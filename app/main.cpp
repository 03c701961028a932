/*
 * Runs a tool when the first argument names one, passing it as the tool's argv[0]; otherwise
 * starts the game with all arguments.
 */
#include <string_view>

#include "BalanceTool.h"
#include "CheckContent.h"
#include "GameApp.h"

int main(int argc, char** argv) {
    if (argc >= 2) {
        const std::string_view command = argv[1];
        if (command == "balance") {
            return RunBalance(argc - 1, argv + 1);
        }
        if (command == "check-content") {
            return RunCheckContent(argc - 1, argv + 1);
        }
    }
    return RunGame(argc, argv);
}
