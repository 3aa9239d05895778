/*
 * Checks that ConversionParameters survive the way into their fixed image of 1287 bytes and back.
 * ToImage writes each field at a set offset, and FromImage reads them again but refuses an image
 * with a wrong size or a value out of range. Filled supplies the sample that the cases compare,
 * shorten or damage.
 */
#include "engine/parameters.h"

#include <gtest/gtest.h>

#include "tests/support/hex.h"

namespace zelvor {
namespace {

using namespace std::string_view_literals;

// Something of its own in every field, and in the last place of every table.
ConversionParameters Filled() {
    ConversionParameters p;
    p.model_name = "C200HX-Z";
    p.io.unit_codes[1][2] = 0x12;
    p.io.unit_codes[7][11] = 0x63;
    p.io.head_addresses[0][1] = 0x0130;
    p.io.head_addresses[7][11] = -1;
    p.io.unit_numbers[7][11] = 9;
    p.io.output_words[7][11] = 3;
    p.io.input_words[7][11] = 4;
    p.io.remote_or_special = 1;
    p.io.fixed_address = 1;
    p.io.slave_unit_codes[7][15] = 0xB2;
    p.io.slave_unit_numbers[7][15] = 8;
    p.io.slave_output_words[9] = 5;
    p.io.slave_input_words[9] = 6;
    p.io.remote_masters[7][11] = 1;
    p.error_substitute = {Device::F, 100};
    p.error_mode = ErrorMode::Blank;
    p.add_stop = false;
    p.delete_relays = true;
    p.flag_substitute = {Device::B, 0x1F0};
    p.mc_contacts = {Device::L, 0x201};
    p.mc_contact_count = 300;
    p.set_values = {Device::W, 0x400};
    p.temporary_words = {Device::D, 9000};
    return p;
}

TEST(Parameters, EveryFieldStandsAtItsOffset) {
    const std::pair<std::size_t, std::string_view> fields[] = {
        {0, "C200HX-Z"},     {30, "\x12"},       {111, "\x63"},       {114, "\x30\x01"},   {302, "\xFF\xFF"},
        {399, "\x09"},       {495, "\x03"},      {591, "\x04"},       {592, "\x01"},       {596, "\x01"},
        {724, "\xB2"},       {852, "\x08"},      {862, "\x05"},       {872, "\x06"},       {1253, "\x01"},
        {1257, "F\x64"},     {1260, "\x02"},     {1261, "\x01"},      {1269, "\x01"},      {1273, "B\xF0\x01"},
        {1276, "L\x01\x02"}, {1279, "\x2C\x01"}, {1281, "W\0\x04"sv}, {1284, "D\x28\x23"},
    };
    // All other bytes are zero, so a field that strays or runs over shows up as a difference. The
    // last element fixes each table's place: unit codes start at 16 with 12 slots to a rack, which
    // puts [7][11] at 16 + 7 * 12 + 11 = 111. The set values need a sized literal, because their
    // zero byte would end a plain one.
    std::string image(1287, '\0');
    for (const auto& [offset, bytes] : fields) image.replace(offset, bytes.size(), bytes);
    EXPECT_EQ(test::ToHex(Filled().ToImage()), test::ToHex(image));
    EXPECT_EQ(ConversionParameters::FromImage(image), Filled());
}

TEST(Parameters, AnyOptionButZeroIsSet) {
    std::string image = Filled().ToImage();
    // The option takes four bytes and Filled clears it, so the stored number becomes 0x01000000.
    // Testing only the lowest byte would read it as off.
    image[1268] = 1;  // the highest byte of the STOP option
    EXPECT_TRUE(ConversionParameters::FromImage(image).value().add_stop);
}

TEST(Parameters, ALongModelNameStaysInItsField) {
    ConversionParameters p = Filled();
    // The name field has 16 bytes and the last must stay zero to end the text, which leaves 15
    // letters.
    p.model_name = std::string(40, 'A');
    EXPECT_EQ(ConversionParameters::FromImage(p.ToImage()).value().model_name, std::string(15, 'A'));
}

TEST(Parameters, AnImageThatNothingCouldHaveWrittenIsRefused) {
    const std::string sound = Filled().ToImage();
    EXPECT_FALSE(ConversionParameters::FromImage(sound.substr(0, 1286)));
    EXPECT_FALSE(ConversionParameters::FromImage(sound + '\0'));
    const std::pair<std::size_t, char> damages[] = {
        {1257, 'D'},    {1273, 'X'},    {1276, '\0'},   {1281, 'M'},    {1284, 'd'},  // letters
        {1259, '\x80'}, {1286, '\xFF'}, {1280, '\x80'}, {1279, '\x2D'},               // numbers, and 301 MC contacts
        {1260, 3},      {596, 2},                                                     // modes
        {304, 10},      {725, 10},                                                    // unit numbers
        {16, '\x54'},   {111, '\x07'},  {597, '\xC1'},  {724, '\xB1'},                // unit codes
        {112, 8},       {303, '\x80'},                                                // head addresses
    };
    // Each round damages one byte of a fresh copy, so a refusal can come from that byte alone.
    // Some depend on their neighbour: 0x2D at 1279 joins the 0x01 behind it to make 301, one above
    // the 300 that Filled uses.
    for (const auto& [offset, byte] : damages) {
        std::string image = sound;
        image[offset] = byte;
        EXPECT_FALSE(ConversionParameters::FromImage(image)) << "offset " << offset;
    }
}

}  // namespace
}  // namespace zelvor
