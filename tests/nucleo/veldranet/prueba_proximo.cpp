/*
 * Checks that proximo adds one from the right, carrying past other characters and dropping the
 * final carry: "12-9" gives "13-0" and "999" gives "000", while lowercase letters stay as they
 * are.
 */
#include <gtest/gtest.h>

#include "nucleo/veldranet/proximo.h"

namespace veldra::nucleo {
namespace {

TEST(Proximo, SiguienteNumeroDelMismoLargo) {
    const std::pair<std::string, std::string> casos[] = {
        {"019", "020"},
        {"A09", "A10"},
        {"AZ9", "BA0"},
        {"12-9", "13-0"},
        {"123   ", "124   "},
        {"999", "000"},
        {"ZZ", "AA"},
        {"  99", "  00"},
        {"", ""},
        {"00000001", "00000002"},
        {"a9", "a0"},
        {"Y", "Z"},
    };
    for (const auto& [numero, siguiente] : casos)
        EXPECT_EQ(proximo(numero), siguiente) << "«" << numero << "»";
}

}  // namespace
}  // namespace veldra::nucleo
