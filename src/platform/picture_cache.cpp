// Decoded pictures held ready: the ones asked for ahead (decoded on the
// worker, such as the next page of a scene) and the ones deleted last (a
// page that shows the same picture again, a wheel turned back). Main thread
// only; a held entry's decode belongs to the worker until it is finished.
#include <cstdio>
#include <cstring>

#include "platform/graphics_internal.h"
#include "platform/worker.h"

namespace {

constexpr int kHeld = 3;

struct Held : BackgroundJob {
    bool used = false;
    bool pending = false;  // handed to the worker, not yet finished
    char type[8] = "";
    int id = -1;
    uint32_t key = 0;  // the transparent colour to classify against
    long long age = 0;
    bool ok = false;
    Picture picture;  // written by the decode
};

Held gHeld[kHeld];
long long gAge = 0;

void Decode(BackgroundJob* job) {
    Held* h = static_cast<Held*>(job);
    Picture& p = h->picture;
    h->ok = DecodeResource(h->id, h->type, &p.width, &p.height, &p.pixels);
    if (h->ok) Classify(p, h->key);
}

Held* Find(const char* type, int id) {
    for (Held& h : gHeld)
        if (h.used && h.id == id && std::strcmp(h.type, type) == 0) return &h;
    return nullptr;
}

// An entry to fill: a free one, else the oldest one not being decoded.
Held* Free() {
    Held* best = nullptr;
    for (Held& h : gHeld) {
        if (!h.used) return &h;
        if (!h.pending && (!best || h.age < best->age)) best = &h;
    }
    return best;
}

void Release(Held& h) {
    if (h.pending) CancelJob(&h);
    h.pending = false;
    h.used = false;
    h.ok = false;
    h.picture = Picture{};
}

bool Claim(Held* h, const char* type, int id) {
    if (!h || std::strlen(type) >= sizeof h->type) return false;
    Release(*h);
    h->used = true;
    std::snprintf(h->type, sizeof h->type, "%s", type);
    h->id = id;
    h->age = ++gAge;
    return true;
}

}  // namespace

void PrefetchDecode(const char* type, int id) {
    if (Find(type, id)) return;
    Held* h = Free();
    if (!Claim(h, type, id)) return;
    h->key = gDraw.transColor;
    h->run = Decode;
    h->pending = true;
    QueueJob(h, true);  // a picture is wanted sooner than the sound effects
}

bool TakeDecoded(const char* type, int id, Picture* p) {
    Held* h = Find(type, id);
    if (!h) return false;
    if (h->pending) {
        FinishJob(h);
        h->pending = false;
    }
    bool ok = h->ok;
    if (ok) *p = std::move(h->picture);
    Release(*h);
    return ok;
}

void KeepDecoded(Picture* p) {
    if (p->resId < 0 || p->pixels.empty() || Find(p->resType, p->resId)) return;
    Held* h = Free();
    if (!Claim(h, p->resType, p->resId)) return;
    h->ok = true;
    h->key = p->coverageKey;
    h->picture = std::move(*p);
}

void DropDecoded() {
    for (Held& h : gHeld) Release(h);
}
