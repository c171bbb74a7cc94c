// The kept selections: each one's columns and hand-over copy, at home or with the scene that
// borrowed them. A borrower is known by its address alone, and every list and solve scene gives
// back what it holds when it goes, so an address never outlives its borrower here.
#include "catalogue/kept_selection.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace {

using Texts = std::vector<std::string>;

struct Kept {
    SelectionKey key;
    CatalogueColumns columns;
    HandoverArrays handover;
    bool columnsHome = false;
    bool handoverHome = false;
    const CatalogueColumns* columnsBorrower = nullptr;
    const void* handoverBorrower = nullptr;
    std::uint64_t lastUse = 0;

    std::size_t idleRows() const { return (columnsHome + handoverHome) * key.rows.size(); }
    bool empty() const { return !columnsHome && !handoverHome && !columnsBorrower && !handoverBorrower; }
};

// The hand-over arrays on their way to a solve scene, told by where their texts live.
struct Offer {
    Kept* entry = nullptr;
    std::array<const std::string*, kHandoverColumnCount> data{};
};

struct Shelf {
    std::vector<std::unique_ptr<Kept>> entries;
    std::optional<Offer> offer;
    std::uint64_t uses = 0;
};

// Never destroyed: scenes still give back what they hold while the process exits.
Shelf& shelf() {
    static Shelf& s = *new Shelf;
    return s;
}

const Texts& deref(const Texts& array) { return array; }
const Texts& deref(const Texts* array) { return *array; }

// Where the texts of the thirteen arrays live (HandoverArrays or HandoverTexts).
template <typename Arrays>
std::array<const std::string*, kHandoverColumnCount> whereTextsLive(const Arrays& arrays) {
    std::array<const std::string*, kHandoverColumnCount> data{};
    for (std::size_t k = 0; k < arrays.size(); ++k) data[k] = deref(arrays[k]).data();
    return data;
}

bool allOfLength(const HandoverTexts& arrays, std::size_t n) {
    return std::all_of(arrays.begin(), arrays.end(), [n](const Texts* a) { return a->size() == n; });
}

bool allOfLength(const CatalogueColumns& c, std::size_t n) {
    return std::all_of(kSelectionColumns.begin(), kSelectionColumns.end(),
                       [&](auto column) { return (c.*column).size() == n; });
}

template <typename Which>
void drop(Which which) {
    Shelf& s = shelf();
    if (s.offer && which(*s.offer->entry)) s.offer.reset();
    std::erase_if(s.entries, [&](const std::unique_ptr<Kept>& e) { return which(*e); });
}

// Texts kept at home are bounded by one table's worth of rows; the selections used longest ago
// go first, and the one in use now stays (even when it holds nothing).
void trim(const Kept& current) {
    drop([&](const Kept& e) { return &e != &current && e.empty(); });
    const std::size_t budget = current.key.problems;
    for (;;) {
        std::size_t idle = 0;
        const Kept* oldest = nullptr;
        for (const auto& e : shelf().entries) {
            idle += e->idleRows();
            if (e.get() != &current && e->idleRows() > 0 && (!oldest || e->lastUse < oldest->lastUse)) oldest = e.get();
        }
        if (idle <= budget || !oldest) return;
        drop([oldest](const Kept& e) { return &e == oldest; });
    }
}

Kept* entryOf(const SelectionKey& key) {
    // A new document makes every selection of the old one useless.
    drop([&](const Kept& e) { return e.key.generation != key.generation; });
    for (const auto& e : shelf().entries)
        if (e->key.rows == key.rows) return e.get();
    return nullptr;
}

template <typename Borrower, typename Field>
Kept* entryBorrowedBy(const Borrower* borrower, Field field) {
    for (const auto& e : shelf().entries)
        if ((*e).*field == borrower) return e.get();
    return nullptr;
}

}  // namespace

namespace kept {

bool lendColumns(const SelectionKey& key, CatalogueColumns& borrower) {
    Kept* e = entryOf(key);
    if (!e || !e->columnsHome) return false;
    borrower = std::move(e->columns);
    e->columnsHome = false;
    e->columnsBorrower = &borrower;
    e->lastUse = ++shelf().uses;
    return true;
}

void recordColumns(SelectionKey key, const CatalogueColumns& borrower) {
    if (key.rows.empty()) return;  // nothing to save on an empty selection
    Kept* e = entryOf(key);
    if (!e) {
        shelf().entries.push_back(std::make_unique<Kept>());
        e = shelf().entries.back().get();
        e->key = std::move(key);
    }
    if (!e->columnsHome && !e->columnsBorrower) e->columnsBorrower = &borrower;
    e->lastUse = ++shelf().uses;
    trim(*e);
}

void takeBackColumns(CatalogueColumns& borrower) {
    Kept* e = entryBorrowedBy(&borrower, &Kept::columnsBorrower);
    if (!e) return;
    e->columnsBorrower = nullptr;
    if (allOfLength(borrower, e->key.rows.size())) {
        e->columns = std::move(borrower);
        e->columnsHome = true;
    }
    trim(*e);
}

bool lendHandover(const CatalogueColumns& columns, HandoverArrays& arrays) {
    Kept* e = entryBorrowedBy(&columns, &Kept::columnsBorrower);
    if (!e || !e->handoverHome) return false;
    arrays = std::move(e->handover);
    e->handoverHome = false;
    return true;
}

void offerHandover(const CatalogueColumns& columns, const HandoverArrays& arrays) {
    Shelf& s = shelf();
    s.offer.reset();
    Kept* e = entryBorrowedBy(&columns, &Kept::columnsBorrower);
    if (!e || e->handoverHome || e->handoverBorrower) return;
    s.offer = Offer{e, whereTextsLive(arrays)};
}

}  // namespace kept

void adoptHandover(const void* scene, const HandoverTexts& arrays) {
    Shelf& s = shelf();
    const std::optional<Offer> offer = std::exchange(s.offer, std::nullopt);
    if (!offer || offer->data != whereTextsLive(arrays) || !allOfLength(arrays, offer->entry->key.rows.size())) return;
    offer->entry->handoverBorrower = scene;
}

void giveBackHandover(const void* scene, const HandoverTexts& arrays) {
    Kept* e = entryBorrowedBy(scene, &Kept::handoverBorrower);
    if (!e) return;
    e->handoverBorrower = nullptr;
    if (allOfLength(arrays, e->key.rows.size())) {
        for (std::size_t k = 0; k < arrays.size(); ++k) e->handover[k] = std::move(*arrays[k]);
        e->handoverHome = true;
    }
    trim(*e);
}

void closeHandover() { shelf().offer.reset(); }
