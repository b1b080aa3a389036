// What the device says about itself: the system's name from os-release and the model from the
// firmware's tables, without their placeholders.
#include <gtest/gtest.h>

#include <string>

#include "platform/device/PlatformFacts.h"

namespace Facts = Engine::PlatformFacts;

// The order of choice is a non-empty PRETTY_NAME, then NAME with VERSION, then NAME alone, then an
// empty string. Where the lines stand in the file does not matter: NAME comes before PRETTY_NAME
// in one case and after it in another.
TEST(PlatformFacts, TheSystemsNameComesFromOsRelease) {
    struct Case {
        const char* what;
        // The garbage case gives its length, 10, because its first byte is zero and would
        // otherwise end the string at once.
        std::string text, name;
    } cases[] = {
        {"pretty name, quoted",
         "NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\nPRETTY_NAME=\"Debian GNU/Linux 12 "
         "(bookworm)\"\n",
         "Debian GNU/Linux 12 (bookworm)"},
        {"single quotes and an escaped quote", "PRETTY_NAME='My \\\"OS\\\" 1'\n", "My \"OS\" 1"},
        {"no pretty name: name and version", "NAME=Fedora Linux\nVERSION=\"39 (Workstation)\"\n",
         "Fedora Linux 39 (Workstation)"},
        {"name only", "NAME=Alpine\n", "Alpine"},
        {"comments, blank lines and CR LF", "# a comment\r\n\r\nPRETTY_NAME=\"Arch Linux\"\r\n",
         "Arch Linux"},
        {"an empty pretty name is no name", "PRETTY_NAME=\"\"\nNAME=Void\n", "Void"},
        {"nothing it knows", "ID=x\nHOME_URL=\"https://example.org\"\n", ""},
        {"not a file of assignments", std::string("\x00\xff garbage", 10), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Facts::OsReleaseName(c.text), c.name) << c.what;
}

// Vendor and product are trimmed and judged separately, then joined by one space. A placeholder
// counts as empty in either letter case, so "ASUS" with "Not Applicable" gives "ASUS" with no
// trailing space.
TEST(PlatformFacts, TheModelComesFromTheFirmwareWithoutItsPlaceholders) {
    struct Case {
        std::string vendor, product, model;
    } cases[] = {
        {"LENOVO\n", "20XW\n", "LENOVO 20XW"},
        {"  Dell Inc. ", "XPS 13 9310", "Dell Inc. XPS 13 9310"},
        {"", "Virtual Machine", "Virtual Machine"},
        {"QEMU", "", "QEMU"},
        {"System manufacturer", "System Product Name", ""},
        {"To be filled by O.E.M.", "To Be Filled By O.E.M.", ""},
        {"Default string", "Default string", ""},
        {"ASUS", "Not Applicable", "ASUS"},
        {"", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Facts::FirmwareModel(c.vendor, c.product), c.model)
            << c.vendor << " / " << c.product;
}

TEST(PlatformFacts, TheSystemIsAlwaysNamed) {
    // Whatever the machine, the mail to support says which system wrote it.
    EXPECT_FALSE(Facts::OperatingSystem().empty());
    // The name depends on the machine running the test, so all that can be asked is that it stays
    // the same.
    EXPECT_EQ(Facts::OperatingSystem(), Facts::OperatingSystem());
}
