/*
 * Passes the command line and std::cerr to RunGenerator, whose result becomes the exit status.
 */
#include <iostream>

#include "Generator.h"

int main(int argc, char** argv) {
    return CharacterGen::RunGenerator(argc, argv, std::cerr);
}
