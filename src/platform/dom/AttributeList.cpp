#include "platform/dom/AttributeList.h"

#include <cstring>
#include <limits>
#include <new>

#include "platform/dom/NodeMemory.h"


namespace scriven {

AttributeStorage& AttributeStorage::operator=(const AttributeStorage& other)
{
    if (this != &other)
        assign(other.list());
    return *this;
}

AttributeStorage::~AttributeStorage() { release(block_); }

std::uint32_t* AttributeStorage::allocate(std::size_t count, std::size_t textBytes)
{
    if (count == 0)
        return nullptr;
    if (textBytes > std::numeric_limits<std::uint32_t>::max())
        throw std::bad_alloc();
    auto* block = static_cast<std::uint32_t*>(allocateNodeMemory(blockBytes(count, textBytes)));
    block[0] = static_cast<std::uint32_t>(count);
    return block;
}

void AttributeStorage::replace(std::uint32_t* block)
{
    release(block_);
    block_ = block;
}

std::size_t AttributeStorage::blockBytes(std::size_t count, std::size_t textBytes)
{
    return sizeof(std::uint32_t) * (1 + 2 * count) + textBytes;
}

void AttributeStorage::release(std::uint32_t* block) noexcept
{
    if (!block)
        return;
    std::size_t textBytes = 0;
    for (std::size_t i = 1; i <= 2 * block[0]; ++i)
        textBytes += block[i];
    releaseNodeMemory(block, blockBytes(block[0], textBytes));
}

AttributeStorage::Writer::Writer(std::uint32_t* block)
    : lengths(block ? block + 1 : nullptr), text(block ? reinterpret_cast<char*>(block + 1 + 2 * block[0]) : nullptr)
{
}

void AttributeStorage::Writer::add(std::string_view name, std::string_view value)
{
    lengths[0] = static_cast<std::uint32_t>(name.size());
    lengths[1] = static_cast<std::uint32_t>(value.size());
    lengths += 2;
    // An empty view may have no address, which memcpy must not be given.
    if (!name.empty())
        std::memcpy(text, name.data(), name.size());
    text += name.size();
    if (!value.empty())
        std::memcpy(text, value.data(), value.size());
    text += value.size();
}

void AttributeStorage::set(std::size_t index, std::string_view name, std::string_view value)
{
    AttributeList old = list();
    const std::size_t count = old.size() + (index == old.size() ? 1 : 0);
    std::size_t textBytes = index == old.size() ? name.size() + value.size() : 0;
    std::size_t i = 0;
    for (Attribute attribute : old)
        textBytes += attribute.name.size() + (i++ == index ? value.size() : attribute.value.size());
    // Built before the old block goes, which the name or the value may lie in.
    std::uint32_t* block = allocate(count, textBytes);
    Writer writer(block);
    i = 0;
    for (Attribute attribute : old) {
        if (i++ == index)
            writer.add(attribute.name, value);
        else
            writer.add(attribute.name, attribute.value);
    }
    if (index == old.size())
        writer.add(name, value);
    replace(block);
}

void AttributeStorage::erase(std::size_t index)
{
    AttributeList old = list();
    std::size_t textBytes = 0;
    std::size_t i = 0;
    for (Attribute attribute : old) {
        if (i++ != index)
            textBytes += attribute.name.size() + attribute.value.size();
    }
    std::uint32_t* block = allocate(old.size() - 1, textBytes);
    Writer writer(block);
    i = 0;
    for (Attribute attribute : old) {
        if (i++ != index)
            writer.add(attribute.name, attribute.value);
    }
    replace(block);
}

} // namespace scriven
