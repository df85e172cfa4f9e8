#pragma once
// Resolves the shops' item names to item rows once at start-up.
void ResolveShopLists();
