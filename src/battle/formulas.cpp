/*
 * Works out battle damage and where an enemy picture stands on screen. The *With forms hold the
 * arithmetic for a given random value. BlowDamage and SpellDamage draw that value from Rand only
 * when the formula uses it, then hand it on.
 */
#include "battle/formulas.h"

#include "core/rng.h"

int Scaled(int value, float scale) { return static_cast<int>(static_cast<float>(value) * scale); }

int Scaled(int value, float scale, float factor) {
    float product = static_cast<float>(value) * scale;
    return static_cast<int>(product * factor);
}

int BlowDamageWith(int attack, int defence, int randomValue) {
    // Example: attack 25, defence 8, random 7 gives s 2, r 1, then (1 + 25) / 2 - 8 / 4 = 13 - 2 =
    // 11.
    int s = attack / 10;
    int r = s > 0 ? randomValue % s : 0;
    int v = (r + attack) / 2 - defence / 4;
    // Integer division truncates, so a weak blow can reach 0 or below; it is raised to 1 here.
    return v > 0 ? v : 1;
}

int BlowDamage(int attack, int defence) {
    // The random part is drawn only when there is one.
    int r = attack / 10 > 0 ? Rand() : 0;
    return BlowDamageWith(attack, defence, r);
}

int SpellDamageWith(int power, int randomValue) {
    // A power of 0 would divide by zero; no spell or item has one.
    if (power <= 0) return 1;
    int v = power + (randomValue % power) / 10;
    return v > 0 ? v : 1;
}

int SpellDamage(int power) { return SpellDamageWith(power, power > 0 ? Rand() : 0); }

int DefendedDamage(int d) { return d / 2 + 1; }

PicturePlace PlacePicture(int width, int height, float scale) {
    PicturePlace p;
    p.width = Scaled(width, scale);
    p.height = Scaled(height, scale);
    // Half the scaled width is truncated once, in float. Width 200 at scale 1.5 gives width 300
    // and x = 320 - 150 = 170.
    p.x = 320 - Scaled(width, scale, 0.5f);
    p.y = 330 - p.height;
    if (p.y < 0) p.y = 0;
    return p;
}
