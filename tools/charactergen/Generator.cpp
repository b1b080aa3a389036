/*
 * Runs the tool from its command line: it builds the characters and writes either previews or
 * three files per character, and turns exceptions into a message and an exit code.
 */
#include "Generator.h"

#include <exception>
#include <string>

#include "CharacterPrefab.h"
#include "Characters.h"
#include "GlbWriter.h"
#include "PartsSidecar.h"
#include "Preview.h"

namespace CharacterGen {

void WriteCharacters(const std::vector<Character>& characters, const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    for (const Character& c : characters) {
        WriteGlb(c, dir / (c.name + ".glb"));
        WritePartsJson(c, dir / (c.name + ".parts.json"));
        WritePrefabJson(c, dir / (c.name + ".json"));
    }
}

int RunGenerator(int argc, const char* const* argv, std::ostream& err) {
    const char* usage = "usage: charactergen OUTDIR | charactergen --preview DIR\n";
    try {
        // Exit codes are 0 for success, 1 for an exception and 2 for wrong arguments.
        if (argc == 3 && std::string(argv[1]) == "--preview") {
            WritePreviews(BuildCharacters(), argv[2]);
            return 0;
        }
        // A leading dash is refused, so a mistyped option shows the usage instead of becoming a
        // folder's name.
        if (argc == 2 && argv[1][0] != '-') {
            std::filesystem::create_directories(argv[1]);  // fail before the slow part
            WriteCharacters(BuildCharacters(), argv[1]);
            return 0;
        }
        err << usage;
        return 2;
    } catch (const std::exception& e) {
        err << "charactergen: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace CharacterGen
