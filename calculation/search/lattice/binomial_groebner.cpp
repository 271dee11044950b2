#include "calculation/search/lattice/binomial_groebner.h"

#include "calculation/search/lattice/divisor_index.h"
#include "calculation/search/lattice/packed_exponents.h"
#include "calculation/search/lattice/packed_reach.h"
#include "calculation/search/lattice/run_queue.h"
#include "calculation/search/lattice/turns_at_once.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <limits>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace {

// Entries stay far below this (see the constraints); a vector beyond it
// means a broken invariant, and the completion gives up rather than overflow.
constexpr std::int64_t entry_limit = std::int64_t{1} << 40;
// Memory: pairs waiting (16 bytes each) and the basis stay within about
// 100 MB.
constexpr std::size_t waiting_pairs_limit = std::size_t{1} << 22;
constexpr std::size_t basis_limit = std::size_t{1} << 15; // numbers fit in 16 bits

// What the operations whose cost grows with the basis spend, so that a step
// takes about as long everywhere (2.5 to 5.5 ns here): a look-up in the table
// of vectors misses the cache the more often the larger the table (30 ns on
// small ones, 150 ns near 2^15 elements), two steps per bit of its size; a
// pair taken from the queue sinks a level per bit of the queue's size, most
// of them cache misses on a large queue (1 us at 3 * 10^5 pairs), ten steps
// a level; a pair put in mostly rises a level or two, two steps a level.
// (Those are the costs of one heap over every pair; the heap of runs that
// holds them now sinks through fewer levels, most of them in the cache.)
constexpr std::uint64_t look_up_steps_per_bit = 2;
constexpr std::uint64_t pop_steps_per_level = 10, push_steps_per_level = 2;

// The queue of waiting pairs grows first, then shrinks to nothing. Measured
// at every sixteenth of a budget of 225 * 10^6 steps: of 237 lists that the
// completion finished (random lists of 9 and 10 values, clusters, values
// near 2^31), none had its queue still growing (by more than a sixteenth
// beyond its largest so far) at the fifth look or later; of 80 random lists
// of 10 to 16 values that it didn't finish, 59 had. So from the fifth look
// on, a queue that still grows gives up: such a refusal costs a third of the
// budget rather than all of it. (A queue of a few dozen pairs that the
// completion turns through for long, as values in arithmetic sequence make,
// stays about the same size.) A queue past its peak that empties too slowly
// gives up as well: from the fifth look on, one of at least watched_queue
// pairs that shrank at both of the last two looks but, at the pace of the
// last, wouldn't be empty by the budget's end. Measured on 728 lists (random
// 9 to 12 values of 10^8, 10^9 and near 2^31, values in arithmetic sequence,
// in clusters, near 2^31, near multiples, within 10^5): of the 473 the method
// answered within the budget, none; of the other 255 it gave up at the sixth
// and a half look on average instead of the eighth, and 31 instead of 65
// spent the whole budget (those whose corners, not their completion, outgrow it).
// A queue that stays flat while the basis grows gives up as well: from the
// fifth look on, one that has stayed within a sixteenth of its size (and
// four pairs) for five looks in a row while the basis grew by more than a
// quarter. Values crowded at both ends of their spread (1, 2 and the spread
// less one and less two among the differences) turn a few dozen to a few
// thousand pairs through while the basis grows until it passes its bound;
// values in arithmetic sequence turn a few dozen through with a basis of a
// dozen or so, and finish. Measured on 560 lists (random 4 to 12 values from
// 10^6 to 2^31, in arithmetic sequence or near it, crowded at the top or at
// both ends, within 100 to 10^5, in clusters): of the 417 the method
// answered within the budget, none; 12 of the others gave up so, 10 of them
// crowded at both ends, at the fifth to eighth look. A plateau of four looks
// wouldn't do: two lists crowded at the top rest on one and then finish.
constexpr std::uint64_t queue_looks_per_budget = 16;
constexpr int first_look_that_gives_up = 5;
constexpr std::size_t watched_queue = 1000;
constexpr int flat_looks = 5;

// A vector on its way into the basis, its leading part positive.
struct Oriented {
    LatticeVector v{};
    Int128 weight; // of v, never negative
    std::uint32_t lead_mask = 0;
};

// Pairs go by the weight of their least common multiple, the lightest first.
// The order only steers the work (any order gives the same basis), so the
// weight is kept in 64 bits, those beyond it last, to keep the queue small.
struct Pair {
    std::int64_t lcm_weight;
    std::uint32_t first, second; // first < second
    friend bool operator<(const Pair& a, const Pair& b)
    {
        if (a.lcm_weight != b.lcm_weight)
            return a.lcm_weight < b.lcm_weight;
        return std::pair(a.second, a.first) < std::pair(b.second, b.first);
    }
};

class Completion {
public:
    Completion(std::span<const std::int64_t> weights, std::span<const LatticeVector> start, StepBudget& budget)
        : weights_(weights)
        , dimension_(static_cast<int>(weights.size()))
        , budget_(budget)
        , index_(dimension_, typical_entry(start, dimension_))
        , budget_at_start_(budget.left())
        , look_every_(std::max<std::uint64_t>(budget.left() / queue_looks_per_budget, 1))
        , next_look_(look_every_)
    {
    }

    // The median of the start vectors' largest entries: the size of a
    // reduced basis's entries, which the basis's leading parts mostly keep.
    static std::int64_t typical_entry(std::span<const LatticeVector> start, int dimension)
    {
        std::vector<std::int64_t> largest;
        for (const LatticeVector& v : start) {
            std::int64_t l = 0;
            for (int i = 0; i < dimension; ++i)
                l = std::max<std::int64_t>(l, std::llabs(v[i]));
            largest.push_back(l);
        }
        std::nth_element(largest.begin(), largest.begin() + largest.size() / 2, largest.end());
        return largest.empty() ? 1 : largest[largest.size() / 2];
    }

    bool run(std::span<const LatticeVector> start)
    {
        for (const LatticeVector& v : start)
            if (!insert(v))
                return false;
        while (!pairs_.empty()) {
            const Pair pair = pairs_.top();
            pairs_.pop();
            budget_.spend(queue_steps(pop_steps_per_level));
            if (!queue_may_empty_in_time())
                return false;
            // A pair with an element taken out since is still reduced: other
            // pairs may have been skipped on its account.
            LatticeVector s{};
            for (int i = 0; i < dimension_; ++i)
                s[i] = entries_of(pair.second)[i] - entries_of(pair.first)[i];
            if (!insert(s))
                return false;
        }
        return true;
    }

    std::vector<LatticeVector> leading_parts() const
    {
        std::vector<LatticeVector> leads;
        for (const std::uint32_t g : alive_) {
            LatticeVector lead{};
            for (int i = 0; i < dimension_; ++i)
                lead[i] = std::max<std::int64_t>(entries_of(g)[i], 0);
            leads.push_back(lead);
        }
        return leads;
    }

private:
    struct Element {
        Int128 weight;
        std::uint32_t lead_mask;
        bool packed; // its leading part in alive_leads_ while it lives
    };

    // Reduces v, adds it to the basis unless it reduces to 0, and takes out
    // and reduces again every element whose leading part it divides.
    bool insert(const LatticeVector& v)
    {
        waiting_.assign(1, v);
        while (!waiting_.empty()) {
            const LatticeVector next = waiting_.back();
            waiting_.pop_back();
            Oriented h = orient(next, weight(next, weights_));
            if (!reduce(h))
                return false;
            if (h.lead_mask == 0)
                continue; // reduced to 0
            const auto added = static_cast<std::uint32_t>(elements_.size());
            if (added >= basis_limit || pairs_.size() + added > waiting_pairs_limit)
                return false;
            std::uint64_t looked = 0;
            taken_out_.clear();
            const std::optional<PackedExponents> packed = PackedExponents::pack(h.v.data(), dimension_);
            index_.each_divided(h.v.data(), looked, [&](std::uint32_t g, const PackedExponents* lead) {
                if (packed && lead ? packed_divides(*packed, *lead) : divides(h.v.data(), entries_of(g)))
                    taken_out_.push_back(g);
            });
            for (std::uint32_t g : taken_out_) {
                const auto at = std::lower_bound(alive_.begin(), alive_.end(), g) - alive_.begin();
                alive_.erase(alive_.begin() + at);
                alive_leads_.erase(alive_leads_.begin() + at);
                unpacked_alive_ -= !elements_[g].packed;
                index_.remove(g, entries_of(g));
                forget_vector(g);
                waiting_.emplace_back();
                std::copy_n(entries_of(g), dimension_, waiting_.back().begin());
            }
            elements_.push_back({h.weight, h.lead_mask, packed.has_value()});
            alive_.push_back(added);
            alive_leads_.push_back(packed.value_or(PackedExponents{}));
            unpacked_alive_ += !packed;
            entries_.insert(entries_.end(), h.v.begin(), h.v.begin() + dimension_);
            index_.add(added, h.v.data());
            by_vector_[vector_key(h.v)] = added;
            if (!budget_.spend(looked + 1))
                return false;
            add_pairs_with(added);
        }
        return true;
    }

    // The pairs of element h with the elements before it, all but those
    // whose least common multiple is a multiple of another one's (Gebauer
    // and Möller's criterion M, and F for equal ones, which keeps the
    // first), and those whose leading parts share no variable (Buchberger's
    // first criterion).
    // The least common multiple of g and h is h's leading part times m_g,
    // the part of g's that h's lacks, so the pairs kept are those of the
    // minimal m_g: packed when every leading part fits
    // (search/lattice/packed_exponents.h), else entry by entry.
    void add_pairs_with(std::uint32_t h)
    {
        std::uint64_t looked = 0;
        const bool packed = elements_[h].packed && unpacked_alive_ == 0;
        if (packed) {
            const PackedExponents lead = alive_leads_.back();
            // A part x_i^e of a single variable kept so far covers the
            // elements whose leading part reaches h_i + e at i: those
            // exponents, a lane each (always within the lane: they are an
            // element's), are compared with a new element's at once before
            // its part is worked out.
            PackedExponents reach;
            PackedExponents with_single; // the top bits of the lanes in use
            keep_minimal(
                packed_parts_,
                [&](std::uint32_t first, int count) {
                    return packed_unreached(alive_leads_.data() + first, count, reach, with_single, reach_unit_);
                },
                [&](std::uint32_t k) { return packed_reaches_any(alive_leads_[k], reach, with_single); },
                [&](std::uint32_t k) { return packed_support_lacking(alive_leads_[k], lead); },
                [&](std::uint32_t k) {
                    const PackedExponents part = packed_lacking(alive_leads_[k], lead);
                    return PackedPart{packed_support(part), alive_[k], part};
                },
                [&](const PackedPart& a, const PackedPart& b) { return packed_divides(a.exponents, b.exponents); },
                [&](const PackedPart& part) {
                    for (int w = 0; w < packed_words; ++w) {
                        const std::uint64_t top = part.support << w & packed_top_bits;
                        const std::uint64_t lane = (top >> 15) * 0xFFFF;
                        reach.words[w] = (reach.words[w] & ~lane) | ((lead.words[w] + part.exponents.words[w]) & lane);
                        with_single.words[w] |= top;
                    }
                },
                looked);
        } else {
            LatticeVector lead{};
            for (int i = 0; i < dimension_; ++i)
                lead[i] = std::max<std::int64_t>(entries_of(h)[i], 0);
            // As above, entry by entry.
            LatticeVector reach;
            reach.fill(std::numeric_limits<std::int64_t>::max());
            const auto covered_by_single = [&](std::uint32_t k) {
                for (int i = 0; i < dimension_; ++i)
                    if (entries_of(alive_[k])[i] >= reach[i])
                        return true;
                return false;
            };
            keep_minimal(
                wide_parts_,
                [&](std::uint32_t first, int count) {
                    std::uint64_t bits = 0;
                    for (int j = 0; j < count; ++j)
                        bits |= std::uint64_t{!covered_by_single(first + static_cast<std::uint32_t>(j))} << j;
                    return bits;
                },
                covered_by_single,
                [&](std::uint32_t k) {
                    std::uint64_t support = 0;
                    for (int i = 0; i < dimension_; ++i)
                        support |= std::uint64_t{entries_of(alive_[k])[i] > lead[i]} << i;
                    return support;
                },
                [&](std::uint32_t k) {
                    WidePart part{0, alive_[k], {}};
                    for (int i = 0; i < dimension_; ++i) {
                        part.exponents[i] = std::max<std::int64_t>(entries_of(alive_[k])[i] - lead[i], 0);
                        part.support |= std::uint64_t{part.exponents[i] > 0} << i;
                    }
                    return part;
                },
                [&](const WidePart& a, const WidePart& b) { return divides(a.exponents.data(), b.exponents.data()); },
                [&](const WidePart& part) {
                    const int i = std::countr_zero(part.support);
                    reach[i] = lead[i] + part.exponents[i];
                },
                looked);
        }
        if (packed)
            push_pairs(h, packed_parts_);
        else
            push_pairs(h, wide_parts_);
        budget_.spend(looked);
    }

    // A pair whose vector is an element already, as most are, is done here
    // (reduced to 0 in one step, as it would be when its turn came), and
    // never waits.
    template <typename Part>
    void push_pairs(std::uint32_t h, const std::vector<Part>& parts)
    {
        for (const Part& part : parts) {
            const std::uint32_t g = part.element;
            if ((elements_[g].lead_mask & elements_[h].lead_mask) == 0)
                continue;
            LatticeVector s{};
            for (int i = 0; i < dimension_; ++i)
                s[i] = entries_of(h)[i] - entries_of(g)[i];
            if (!is_element(orient(s, elements_[h].weight - elements_[g].weight))) {
                pairs_.push({lcm_weight(g, h), g, h});
                budget_.spend(queue_steps(push_steps_per_level));
            }
        }
        pairs_.close_run();
    }

    // Into `parts`, the parts of the living elements g < h that no other one's
    // divides (of equal ones, the first g's). Most are covered by one of a
    // single variable, of which the smallest for each variable is kept; so
    // they are gathered first, and covered_by_single(k) tells at once
    // whether one of those divides the part of the element at alive_[k]
    // (kept told of them by single_kept), uncovered(first, count) the same
    // for count elements from alive_[first] at once. The others, set aside
    // by their place (support_of(k) tells them without working out their
    // part), are then taken by their size (sum of exponents), the smallest
    // first, so that a part is only ever covered by one kept before it,
    // never covers one: a single pass over the few kept, where the one that
    // covers a part moves to the front, where the next parts mostly find
    // theirs.
    template <typename Part, typename Uncovered, typename CoveredBySingle, typename SupportOf, typename PartOf,
              typename Divides, typename SingleKept>
    void keep_minimal(std::vector<Part>& parts, Uncovered uncovered, CoveredBySingle covered_by_single,
                      SupportOf support_of, PartOf part_of, Divides divides_part, SingleKept single_kept,
                      std::uint64_t& looked)
    {
        parts.clear();
        aside_.clear();
        // Those set aside from here on were uncovered when the last single
        // part was kept, and stay so.
        std::size_t aside_before_last_single = 0;
        // Each single part kept (whether it was), each other set aside.
        const auto examine = [&](std::uint32_t k) {
            ++looked;
            const std::uint64_t support = support_of(k);
            // Not exactly one variable (std::has_single_bit would call
            // libgcc's popcount without -mpopcnt).
            if ((support & (support - 1)) != 0 || support == 0) {
                aside_.push_back(k);
                return false;
            }
            const Part part = part_of(k);
            // Not covered by the one of its variable, so smaller.
            const auto same =
                std::find_if(parts.begin(), parts.end(), [&](const Part& p) { return p.support == part.support; });
            if (same == parts.end())
                parts.push_back(part);
            else
                *same = part;
            single_kept(part);
            aside_before_last_single = aside_.size();
            return true;
        };
        // h is the last of the living elements. Testing one against the
        // parts of a single variable takes a few word operations on data
        // side by side, 64 at a time (search/lattice/packed_reach.h): about a
        // third of what a step takes elsewhere (1 to 1.5 ns here, less in
        // AVX2), so three count as a step. Those that a part found among the
        // same 64 covers are told apart one by one.
        looked += (alive_.size() + 1) / 3;
        for (std::uint32_t first = 0; first + 1 < alive_.size(); first += 64) {
            const auto count = static_cast<int>(std::min<std::size_t>(64, alive_.size() - 1 - first));
            bool single_since = false;
            for (std::uint64_t left = uncovered(first, count); left != 0; left &= left - 1) {
                const std::uint32_t k = first + static_cast<std::uint32_t>(std::countr_zero(left));
                if (!(single_since && covered_by_single(k)))
                    single_since = examine(k) || single_since;
            }
        }
        // Sizes below 2^44 (exponents below 2^40, see the constraints),
        // numbers below basis_limit.
        std::vector<Part>& candidates = candidates_of<Part>();
        candidates.clear();
        by_size_.clear();
        for (std::size_t i = 0; i < aside_.size(); ++i) {
            ++looked;
            const std::uint32_t k = aside_[i];
            if (i >= aside_before_last_single || !covered_by_single(k)) {
                candidates.push_back(part_of(k));
                by_size_.push_back(size_of(candidates.back().exponents) << 16 | (candidates.size() - 1));
            }
        }
        std::sort(by_size_.begin(), by_size_.end());
        looked += by_size_.size() * steps_per_bit(by_size_.size(), 1) / 2; // half a step per comparison
        // The parts kept from `singles` on, their supports side by side.
        const std::size_t singles = parts.size();
        kept_supports_.clear();
        std::uint64_t compared = 0; // two a step: a test on a word or four, the part at hand kept close
        for (const std::uint64_t key : by_size_) {
            const Part& part = candidates[key & 0xFFFF];
            const std::size_t kept = kept_supports_.size();
            std::size_t j = 0;
            while (j < kept && ((kept_supports_[j] & ~part.support) != 0 || !divides_part(parts[singles + j], part)))
                ++j;
            if (j < kept) {
                compared += j + 1;
                std::swap(parts[singles + j], parts[singles]);
                std::swap(kept_supports_[j], kept_supports_[0]);
            } else {
                compared += kept;
                parts.push_back(part);
                kept_supports_.push_back(part.support);
            }
        }
        looked += compared / 2;
    }

    Oriented orient(const LatticeVector& v, Int128 w) const
    {
        Oriented o{v, w};
        bool negate = w < Int128{0};
        if (w == Int128{0}) {
            for (int i = dimension_; i-- > 0;)
                if (v[i] != 0) {
                    negate = v[i] > 0; // reverse lexicographic: the last entry of the leading part's side is smaller
                    break;
                }
        }
        if (negate) {
            for (int i = 0; i < dimension_; ++i)
                o.v[i] = -o.v[i];
            o.weight = -w;
        }
        for (int i = 0; i < dimension_; ++i)
            o.lead_mask |= std::uint32_t{o.v[i] > 0} << i;
        return o;
    }

    const std::int64_t* entries_of(std::uint32_t g) const { return entries_.data() + std::size_t{g} * dimension_; }

    // Whether the positive part of a divides that of b.
    bool divides(const std::int64_t* a, const std::int64_t* b) const
    {
        for (int i = 0; i < dimension_; ++i)
            if (a[i] > 0 && a[i] > b[i])
                return false;
        return true;
    }

    struct Reducer {
        std::uint32_t g;
        std::int64_t times; // g's leading part goes into the part reduced
    };

    // Most pairs' vectors are, or come to be after a step, an element of
    // the basis (their two elements and it form a triangle), which would
    // take them to 0 in the next step: found by their entries, that step
    // needs no search for a reducer.
    static std::uint64_t vector_key(const LatticeVector& v)
    {
        std::uint64_t key = 0;
        for (const std::int64_t e : v)
            key = (key ^ static_cast<std::uint64_t>(e)) * 0x9E37'79B9'7F4A'7C15u;
        return key ^ key >> 29;
    }

    bool is_element(const Oriented& h)
    {
        budget_.spend(steps_per_bit(by_vector_.size(), look_up_steps_per_bit));
        const auto found = by_vector_.find(vector_key(h.v));
        return found != by_vector_.end() &&
            std::equal(h.v.begin(), h.v.begin() + dimension_, entries_of(found->second));
    }

    // Of two elements with the same key, the table keeps the later one.
    void forget_vector(std::uint32_t g)
    {
        LatticeVector v{};
        std::copy_n(entries_of(g), dimension_, v.begin());
        const auto found = by_vector_.find(vector_key(v));
        if (found != by_vector_.end() && found->second == g)
            by_vector_.erase(found);
    }

    // Of the elements whose leading part divides the part of h of sign
    // `sign`, the one that goes into it most often: a part far out, as a
    // pair of distant elements can make, falls in few steps (by the first
    // one found, some took millions).
    std::optional<Reducer> reducer(const Oriented& h, int sign)
    {
        LatticeVector part{};
        for (int i = 0; i < dimension_; ++i)
            part[i] = std::max<std::int64_t>(sign * h.v[i], 0);
        const std::optional<PackedExponents> packed_part = PackedExponents::pack(part.data(), dimension_);
        std::optional<Reducer> best;
        std::uint64_t looked = 0;
        const auto better = [&](std::uint32_t g, const auto& lead) {
            std::int64_t times = entry_limit;
            for (int i = 0; i < dimension_; ++i) {
                if (lead[i] > 0)
                    times = std::min(times, part[i] / lead[i]);
                if (best && times <= best->times)
                    return;
            }
            best = Reducer{g, times};
        };
        index_.any_dividing(part.data(), looked, [&](std::uint32_t g, const PackedExponents* lead) {
            if (packed_part && lead) {
                if (packed_divides(*lead, *packed_part))
                    better(g, *lead);
            } else if (divides(entries_of(g), part.data())) {
                better(g, entries_of(g));
            }
            return false; // on to the others
        });
        budget_.spend(looked + 1);
        return best;
    }

    // Reduces the leading part of h, then its trailing part, as far as they go.
    bool reduce(Oriented& h)
    {
        for (int sign : {1, -1}) {
            // The elements of the last two steps taken once each without
            // swapping h's sides, to spot two taking turns.
            std::optional<std::uint32_t> last, before_last;
            while (h.lead_mask != 0) {
                if (budget_.left() == 0)
                    return false;
                if (sign > 0 && is_element(h)) {
                    h = Oriented{};
                    break;
                }
                const std::optional<Reducer> r = reducer(h, sign);
                if (!r)
                    break;
                if (r->times == 1 && before_last == r->g && last != r->g && take_turns(h, sign, r->g, *last)) {
                    last = before_last = std::nullopt;
                    continue;
                }
                // Each time makes both terms smaller, so the largest term
                // still falls, even if the sides swap.
                const std::int64_t* by = entries_of(r->g);
                LatticeVector v{};
                for (int i = 0; i < dimension_; ++i) {
                    v[i] = h.v[i] - sign * r->times * by[i];
                    if (std::llabs(v[i]) >= entry_limit)
                        return false;
                }
                const Int128 by_weight = elements_[r->g].weight;
                const Oriented next = orient(
                    v, r->times == 1 ? (sign > 0 ? h.weight - by_weight : h.weight + by_weight) : weight(v, weights_));
                const bool swapped = next.v != v;
                h = next;
                budget_.spend(dimension_);
                if (r->times == 1 && !swapped) {
                    before_last = last;
                    last = r->g;
                } else {
                    last = before_last = std::nullopt;
                }
            }
        }
        return budget_.left() > 0;
    }

    // Where a and b take turns on the part of h of sign `sign`, once each,
    // takes as many rounds at once as would each be taken on their own
    // (search/lattice/turns_at_once.h). Whether it took any.
    bool take_turns(Oriented& h, int sign, std::uint32_t a, std::uint32_t b)
    {
        budget_.spend(4 * static_cast<std::uint64_t>(dimension_));
        const TurnsTaken taken = turns_at_once(h.v, sign, entries_of(a), entries_of(b), weights_, entry_limit);
        budget_.spend(2 * static_cast<std::uint64_t>(dimension_) * taken.weighings);
        if (!taken.after)
            return false;
        h = orient(*taken.after, weight(*taken.after, weights_));
        return true;
    }

    // False where the queue predicts that the budget won't see it empty.
    bool queue_may_empty_in_time()
    {
        if (budget_at_start_ - budget_.left() < next_look_)
            return true;
        next_look_ += look_every_;
        ++looks_;
        const std::size_t queue = pairs_.size();
        const bool growing = queue > largest_queue_ + largest_queue_ / 16;
        const bool falling = queue < last_queue_ && last_queue_ < queue_before_last_;
        const auto looks_left = static_cast<std::size_t>(queue_looks_per_budget) - static_cast<std::size_t>(looks_);
        const bool too_slow = falling && queue >= watched_queue && queue > (last_queue_ - queue) * looks_left;
        largest_queue_ = std::max(largest_queue_, queue);
        queue_before_last_ = std::exchange(last_queue_, queue);
        const std::size_t band = flat_base_ / 16 + 4;
        if (flat_for_ > 0 && queue + band >= flat_base_ && queue <= flat_base_ + band) {
            ++flat_for_;
        } else {
            flat_base_ = queue;
            flat_basis_ = alive_.size();
            flat_for_ = 1;
        }
        const bool flat = flat_for_ >= flat_looks && alive_.size() > flat_basis_ + flat_basis_ / 4;
        return !((growing || too_slow || flat) && looks_ >= first_look_that_gives_up);
    }

    std::uint64_t queue_steps(std::uint64_t per_level) const { return steps_per_bit(pairs_.size(), per_level); }

    static std::uint64_t steps_per_bit(std::size_t size, std::uint64_t steps)
    {
        return steps * static_cast<std::uint64_t>(std::bit_width(size));
    }

    // In 64 bits where it fits, else the largest: it only orders the pairs.
    std::int64_t lcm_weight(std::uint32_t g, std::uint32_t h) const
    {
        std::int64_t sum = 0;
        for (int i = 0; i < dimension_; ++i) {
            const std::int64_t e = std::max({entries_of(g)[i], entries_of(h)[i], std::int64_t{0}});
            std::int64_t term;
            if (__builtin_mul_overflow(weights_[i], e, &term) || __builtin_add_overflow(sum, term, &sum))
                return std::numeric_limits<std::int64_t>::max();
        }
        return sum;
    }

    std::span<const std::int64_t> weights_;
    int dimension_;
    StepBudget& budget_;
    std::vector<Element> elements_;            // the basis, with those taken out
    std::vector<std::int64_t> entries_;        // their vectors, dimension_ entries each, leading part positive
    std::vector<std::uint32_t> alive_;         // the living elements, ascending
    std::vector<PackedExponents> alive_leads_; // their leading parts, where they fit
    std::size_t unpacked_alive_ = 0;           // living elements whose leading part doesn't
    DivisorIndex index_;                       // the leading parts of the living elements
    ReachUnit reach_unit_ = fastest_reach_unit();
    std::unordered_map<std::uint64_t, std::uint32_t> by_vector_; // living elements by vector_key
    RunQueue<Pair> pairs_;                                       // a run for each new element
    std::uint64_t budget_at_start_, look_every_, next_look_;     // the last two in steps spent
    int looks_ = 0;
    std::size_t largest_queue_ = 0;
    std::size_t last_queue_ = 0, queue_before_last_ = 0; // at the last two looks
    std::size_t flat_base_ = 0, flat_basis_ = 0;         // the queue and basis where it last left its band
    int flat_for_ = 0;                                   // looks since, that one included
    // Kept between calls so that their memory is too.
    std::vector<LatticeVector> waiting_;
    std::vector<std::uint32_t> taken_out_;
    // The m_g of the pairs kept, with a bit for each variable in them, one
    // way or the other.
    template <typename Exponents>
    struct Part {
        std::uint64_t support;
        std::uint32_t element; // g
        Exponents exponents;
    };
    using PackedPart = Part<PackedExponents>;
    using WidePart = Part<LatticeVector>;
    std::vector<PackedPart> packed_parts_, packed_candidates_;
    std::vector<WidePart> wide_parts_, wide_candidates_;
    std::vector<std::uint32_t> aside_;   // places in alive_
    std::vector<std::uint64_t> by_size_; // size << 16 | number in the candidates
    std::vector<std::uint64_t> kept_supports_;
    // The sum of the exponents.
    static std::uint64_t size_of(const PackedExponents& part) { return packed_sum(part); }
    static std::uint64_t size_of(const LatticeVector& part)
    {
        std::uint64_t size = 0;
        for (const std::int64_t e : part) // 0 beyond the dimension
            size += static_cast<std::uint64_t>(e);
        return size;
    }
    template <typename P>
    std::vector<P>& candidates_of()
    {
        if constexpr (std::is_same_v<P, PackedPart>)
            return packed_candidates_;
        else
            return wide_candidates_;
    }
};

} // namespace

std::optional<std::vector<LatticeVector>> initial_ideal_generators(std::span<const std::int64_t> weights,
                                                                   std::span<const LatticeVector> start,
                                                                   StepBudget& budget)
{
    Completion completion(weights, start, budget);
    if (!completion.run(start))
        return std::nullopt;
    return completion.leading_parts();
}
