// The reduced bases of residue lattices: in the lattice, alike whatever
// precision the x87 unit was left at (Windows starts programs at 53 bits,
// Linux at 64), and the same on every build, so that every build runs the
// lattice method alike.

#include "calculation/search/lattice/residue_lattice.h"
#include "calculation/search/lattice/x87_precision.h"
#include "value_lists.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(LatticeReduction, ReducesAlikeAtEitherPrecisionLeftBehind)
{
    // Values near each other, whose reduction rounding at 53 bits took
    // other steps: sequences and values a few apart, 8 to 12 of them.
    const std::vector<std::int32_t> lists[] = {
        {41242285, 41242287, 41242291, 41242297, 41242305, 41242315, 41242357, 41242369, 41242375, 41242453, 41242505,
         41242549},
        {463732392, 463732393, 463732394, 463732395, 463732396, 463732397, 463732398, 463732399, 463732400},
        {1675932371, 1675932372, 1675932373, 1675932374, 1675932375, 1675932376, 1675932377, 1675932378, 1675932379,
         1675932380},
        {278527079, 278527083, 278527085, 278527091, 278527099, 278527151, 278527163, 278527169, 278527247, 278527259},
        {1518951142, 1518951143, 1518951144, 1518951145, 1518951146, 1518951147, 1518951148},
    };
    for (const std::vector<std::int32_t>& values : lists) {
        std::optional<std::vector<LatticeVector>> left_at_53, left_at_64;
        {
            const X87Precision as_on_windows(X87Precision::Bits::double_precision);
            left_at_53 = residue_lattice_basis(values);
        }
        {
            const X87Precision as_on_linux(X87Precision::Bits::extended);
            left_at_64 = residue_lattice_basis(values);
        }
        ASSERT_TRUE(left_at_64.has_value()) << listed(values);
        EXPECT_EQ(left_at_53, left_at_64) << listed(values);
        for (const LatticeVector& v : *left_at_64) {
            std::int64_t paid = 0;
            for (std::size_t i = 1; i < values.size(); ++i)
                paid = (paid + v[i - 1] % values[0] * (values[i] % values[0])) % values[0];
            EXPECT_EQ(paid, 0) << listed(values);
        }
    }
}

TEST(LatticeReduction, ReducesToTheSameBasisOnEveryBuild)
{
    // Consecutive values, whose reduction rounds numbers just below a half
    // (-0.49999999999999999997): the basis the 64-bit Linux build reduces
    // to, which the Windows builds reach too only where that rounds to 0.
    const std::vector<std::int32_t> values{463732392, 463732393, 463732394, 463732395, 463732396,
                                           463732397, 463732398, 463732399, 463732400};
    const std::vector<LatticeVector> reduced{
        {-1, -1, 1, 0, 0, 0, 0, 0},
        {0, -1, 0, -1, 0, 1, 0, 0},
        {1, 0, 0, 0, 1, -1, 0, 0},
        {0, -1, -1, 0, 1, 0, 0, 0},
        {-1, 0, 0, 0, 0, -1, 1, 0},
        {0, -1, 0, 0, 0, -1, 0, 1},
        {-1, 0, 0, -1, 1, 0, 0, 0},
        {-2273198, -4546396, -6819594, -9092792, -11365990, -13639188, -15912386, -18185584},
    };
    EXPECT_EQ(residue_lattice_basis(values), reduced);
}

} // namespace
