#pragma once
// DivisorIndex: monomials x^e of at most max_lattice_dimension variables
// (given by their exponents, negative ones counting as 0), each under an
// element number and with its packed exponents where they fit
// (search/lattice/packed_exponents.h), for finding those that divide a given
// monomial, or that a given one divides.
//
// The monomials are grouped by their support: a query looks only at the
// groups whose support lies within its own (going through the subsets of
// its support, or through the groups in use when they are fewer). Within a
// group each monomial carries a signature of one word: for each variable,
// a bit for each of a few thresholds its exponent reaches. A divisor's
// signature lies within the multiple's, so one test turns most of the
// others away before their exponents are compared; the signatures of a
// group lie side by side, apart from the rest, so that the scan reads them
// in a row, and the packed exponents are kept with the element number so
// that the comparison needs no look-up elsewhere. The thresholds are
// spread up to three times a typical exponent, fixed when the index is made
// (only the work depends on them, never a result).
// Constraints: 1 <= dimension <= max_lattice_dimension; the caller compares
// the exponents of the monomials the index lets through (visit(element,
// packed) gets their packed exponents, or nullptr where they don't fit); the
// monomials of a group are visited in the order they were added.
// Complexity: memory O(2^d + monomials); a query O(min(2^|support|, groups
// in use) + monomials in the groups within it), every group and monomial it
// looks at counted in `looked`; a signature O(d * thresholds).

#include "calculation/search/lattice/lattice_vector.h"
#include "calculation/search/lattice/packed_exponents.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

class DivisorIndex {
public:
    DivisorIndex(int dimension, std::int64_t typical)
        : dimension_(dimension)
        , bits_(std::min(64 / dimension, 16))
        , groups_(std::size_t{1} << dimension)
    {
        const std::int64_t reach = 3 * std::clamp<std::int64_t>(typical, 1, std::int64_t{1} << 40);
        std::int64_t threshold = 0;
        for (int j = 0; j < bits_; ++j) {
            threshold = std::max(threshold + 1, 1 + reach * j / bits_);
            thresholds_.push_back(threshold);
        }
    }

    std::uint32_t support(const std::int64_t* exponents) const
    {
        std::uint32_t mask = 0;
        for (int i = 0; i < dimension_; ++i)
            mask |= std::uint32_t{exponents[i] > 0} << i;
        return mask;
    }

    std::uint64_t signature(const std::int64_t* exponents) const
    {
        std::uint64_t bits = 0;
        for (int i = 0; i < dimension_; ++i) {
            const auto reached =
                std::upper_bound(thresholds_.begin(), thresholds_.end(), exponents[i]) - thresholds_.begin();
            bits |= ((std::uint64_t{1} << reached) - 1) << (i * bits_);
        }
        return bits;
    }

    void add(std::uint32_t element, const std::int64_t* exponents)
    {
        const std::uint32_t group = support(exponents);
        Group& members = groups_[group];
        if (members.signatures.empty() && !std::binary_search(in_use_.begin(), in_use_.end(), group))
            in_use_.insert(std::upper_bound(in_use_.begin(), in_use_.end(), group), group);
        members.signatures.push_back(signature(exponents));
        const std::optional<PackedExponents> packed = PackedExponents::pack(exponents, dimension_);
        members.members.push_back({packed.value_or(PackedExponents{}), element, packed.has_value()});
    }

    void remove(std::uint32_t element, const std::int64_t* exponents)
    {
        Group& members = groups_[support(exponents)];
        const auto at = std::find_if(members.members.begin(), members.members.end(),
                                     [&](const Member& m) { return m.element == element; });
        members.signatures.erase(members.signatures.begin() + (at - members.members.begin()));
        members.members.erase(at);
    }

    // Calls visit(element, packed) for monomials that may divide x^exponents
    // until one call returns true; whether one did.
    template <typename Visit>
    bool any_dividing(const std::int64_t* exponents, std::uint64_t& looked, Visit visit) const
    {
        const std::uint32_t within = support(exponents);
        const std::uint64_t bound = signature(exponents);
        const auto group_visits = [&](std::uint32_t group) {
            const Group& members = groups_[group];
            const std::size_t size = members.signatures.size();
            for (std::size_t k = 0; k < size; ++k)
                if ((members.signatures[k] & ~bound) == 0 && members.members[k].visit(visit)) {
                    looked += 1 + k + 1;
                    return true;
                }
            looked += 1 + size;
            return false;
        };
        if (std::size_t{1} << std::popcount(within) <= in_use_.size()) {
            for (std::uint32_t group = within; group != 0; group = (group - 1) & within)
                if (group_visits(group))
                    return true;
            return false;
        }
        looked += in_use_.size();
        for (std::uint32_t group : in_use_)
            if ((group & ~within) == 0 && group_visits(group))
                return true;
        return false;
    }

    // Calls visit(element, packed) for every monomial that x^exponents may
    // divide.
    template <typename Visit>
    void each_divided(const std::int64_t* exponents, std::uint64_t& looked, Visit visit) const
    {
        const std::uint32_t within = support(exponents);
        const std::uint64_t bound = signature(exponents);
        looked += in_use_.size();
        for (std::uint32_t group : in_use_) {
            if ((within & ~group) != 0)
                continue;
            const Group& members = groups_[group];
            const std::size_t size = members.signatures.size();
            looked += size;
            for (std::size_t k = 0; k < size; ++k)
                if ((bound & ~members.signatures[k]) == 0)
                    members.members[k].visit(visit);
        }
    }

private:
    struct Member {
        PackedExponents exponents;
        std::uint32_t element;
        bool packed;
        template <typename Visit>
        decltype(auto) visit(Visit& v) const
        {
            return v(element, packed ? &exponents : nullptr);
        }
    };
    struct Group {
        std::vector<std::uint64_t> signatures;
        std::vector<Member> members; // in the same order
    };

    int dimension_;
    int bits_;                             // thresholds per variable
    std::vector<std::int64_t> thresholds_; // bits_ of them, ascending, the first 1
    std::vector<Group> groups_;            // by support
    std::vector<std::uint32_t> in_use_;    // the supports that ever had a member, ascending
};
