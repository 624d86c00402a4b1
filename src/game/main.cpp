// The game executable: reads the command line, makes the runtime and runs the game.
#include "game/app/CommandLine.h"

int main(int argc, char** argv) { return game::runFromCommandLine(argc, argv); }
