/*
 * Clears the linked renderer's pointer to this filter on destruction.
 */
#include "engine/render/MeshFilter.h"

#include "engine/render/MeshRenderer.h"

namespace engine {

MeshFilter::~MeshFilter() {
    if (reader_) reader_->filter_ = nullptr;
}

}  // namespace engine
