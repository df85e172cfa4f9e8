#pragma once
// The inn, the shops, the church and the hideout: the service states of
// the conversation machine and their windows.

// One step of the service state in conversationState; false for a state
// that belongs to no service.
bool RunServiceStep();

// The service line(s) of the current state in the message area.
void DrawServiceMessage();
// The inn's offer under the keeper's greeting (its wording differs at the
// inn of "オアシスの村").
void DrawInnOffer();
// The shop's price list and the description of the item under the cursor.
void DrawShopList();
// The bag as the shop's buying list.
void DrawBagList();
// The heroines waiting at the hideout, for the pick.
void DrawJoinedList();
// The pick among the heroines who joined (PickState 1, 10, 20; the row in
// ActorRow).
void PickJoinedHeroine();

// Gear that neither the hero nor the companion travelling with him may
// wear: the shop asks before selling it.
bool NobodyCanWear(int item);
// What the church asks to revive party row's member.
int ChurchPrice(int row);
// The keeper's speaker label at the hideout.
const char* KeeperLabel();
