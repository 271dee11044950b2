#include "calculation/search/lattice/residue_lattice.h"

#include "calculation/search/lattice/lattice_reduction.h"

#include <cstdlib>

std::optional<std::vector<LatticeVector>> residue_lattice_basis(std::span<const std::int32_t> sorted_values)
{
    const int k = static_cast<int>(sorted_values.size());
    // Column j: its entry in the row, and the unimodular column that produced it.
    std::vector<std::int64_t> entry(sorted_values.begin(), sorted_values.end());
    std::vector<std::array<std::int64_t, max_lattice_dimension + 1>> column(k);
    for (int j = 0; j < k; ++j) {
        column[j].fill(0);
        column[j][j] = 1;
    }
    for (;;) {
        int pivot = -1;
        for (int j = 0; j < k; ++j)
            if (entry[j] != 0 && (pivot < 0 || std::llabs(entry[j]) < std::llabs(entry[pivot])))
                pivot = j;
        bool others = false;
        for (int j = 0; j < k; ++j) {
            if (j == pivot || entry[j] == 0)
                continue;
            others = true;
            const std::int64_t q = entry[j] / entry[pivot];
            entry[j] -= q * entry[pivot];
            for (int i = 0; i < k; ++i) {
                std::int64_t product;
                if (__builtin_mul_overflow(q, column[pivot][i], &product) ||
                    __builtin_sub_overflow(column[j][i], product, &column[j][i]))
                    return std::nullopt;
            }
        }
        if (!others)
            break;
    }
    std::vector<LatticeVector> basis;
    for (int j = 0; j < k; ++j) {
        if (entry[j] != 0)
            continue;
        LatticeVector v{};
        for (int i = 1; i < k; ++i)
            v[i - 1] = column[j][i];
        basis.push_back(v);
    }
    reduce_lattice_basis(basis, k - 1);
    return basis;
}
