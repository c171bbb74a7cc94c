// Selections kept between list builds. A list scene borrows the columns of its selection and
// gives them back when it goes; the solve scene opened from it borrows the hand-over copy of them
// the same way. Going back and forth between a list and its problems, or between tabs, then
// moves vectors instead of copying and freeing tens of thousands of texts each time.
#pragma once

#include "catalogue/handover.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A selection: the rows it takes from the kept table of one document.
struct SelectionKey {
    std::uint64_t generation = 0;  // the table's (KeptProblemTable)
    std::size_t problems = 0;  // rows of the whole table
    std::vector<std::uint32_t> rows;
};

namespace kept {

// Moves the columns kept for `key` into `borrower`, which holds them until takeBackColumns;
// false when they are not at home (never built, or held by another list).
bool lendColumns(const SelectionKey& key, CatalogueColumns& borrower);
// `borrower` has just been filled for `key`: it holds the columns of `key` from now on.
void recordColumns(SelectionKey key, const CatalogueColumns& borrower);
// Takes back the columns `borrower` holds for a kept selection, leaving it empty; any other
// columns stay where they are.
void takeBackColumns(CatalogueColumns& borrower);

// Moves the hand-over copy kept for the selection that `columns` holds into `arrays`; false
// when there is none at home.
bool lendHandover(const CatalogueColumns& columns, HandoverArrays& arrays);
// `arrays` leave for a solve scene as the hand-over copy of what `columns` holds: the scene
// that adopts them (adoptHandover) borrows them until it gives them back.
void offerHandover(const CatalogueColumns& columns, const HandoverArrays& arrays);

}  // namespace kept
