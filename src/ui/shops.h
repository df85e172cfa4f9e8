#pragma once
// The shop table: what each of the 21 shops sells, in list order. The
// item names are resolved to item rows once at start-up.

constexpr int kShopCount = 21;
constexpr int kShopRows = 10;

// Resolves the shops' item names to item rows once at start-up.
void ResolveShopLists();
// Item row of a shop's list entry (-1 for a name missing from the item
// table, or past the list).
int ShopItem(int shop, int row);
// Number of entries of a shop's list (0 for a shop that does not exist).
int ShopItemCount(int shop);
