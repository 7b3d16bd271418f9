// What the in-process benchmarks share.
#pragma once

#include <memory>

#include "i18n/LocaleService.h"

// No locale service for the benchmark's lifetime: a window keeps its stored language, whatever
// the environment's.
struct NoLocale {
    NoLocale() : previous(TPlatformServices::Current().SetLocaleService(nullptr)) {}
    ~NoLocale() { TPlatformServices::Current().SetLocaleService(std::move(previous)); }
    NoLocale(const NoLocale&) = delete;
    NoLocale& operator=(const NoLocale&) = delete;
    std::unique_ptr<ILocaleService> previous;
};
