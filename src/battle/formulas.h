#pragma once
// The battle's arithmetic. Multipliers are 32-bit floats; a product with an
// integer is worked out in float and truncated before use. The *With forms
// take the raw random value (0-32767) instead of drawing it, for tests.

// trunc(value x scale), in float.
int Scaled(int value, float scale);
// trunc(value x scale x factor), in float (a critical blow's 2 or 1.5).
int Scaled(int value, float scale, float factor);

// A physical blow: s = A / 10; r = rand mod s when s > 0;
// (r + A) / 2 - D / 4, at least 1.
int BlowDamage(int attack, int defence);
int BlowDamageWith(int attack, int defence, int randomValue);
// A lightning spell or item before resistance: P + (rand mod P) / 10, at least 1.
int SpellDamage(int power);
int SpellDamageWith(int power, int randomValue);
// What a defending member takes instead of d.
int DefendedDamage(int d);

// Where an enemy picture of w x h stands at a scale: centred on x 320 with
// its foot on line 330 (never above the top of the screen).
struct PicturePlace {
    int x, y, width, height;
};
PicturePlace PlacePicture(int width, int height, float scale);
