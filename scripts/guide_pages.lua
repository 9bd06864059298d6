-- Pandoc filter of scripts/package.sh: makes the player's web pages of the zip from the Markdown of docs/.
--  * A paragraph, list item or section whose text holds the comment <!-- developer --> is for developers (how
--    the reader parses, its limits, exit codes): it stays in docs/ and out of the player's page.
--  * A link to another guide leads to that guide's page beside it; a link to any other Markdown file stops
--    the build, as the zip holds none.
--  * The page's title is its first heading.
local pages = {
  ["first-run.md"] = "Guide.html",
  ["options.md"] = "Options.html",
  ["profiles.md"] = "Profiles.html",
  ["layouts.md"] = "Layouts.html",
}
local marker = "<!-- developer -->"

local function holds_marker(block)
  local found = false
  pandoc.walk_block(pandoc.Div({ block }), {
    RawInline = function(raw)
      if raw.format == "html" and raw.text == marker then
        found = true
      end
    end,
  })
  return found
end

-- A list item is marked by its own first block, not by a marked item of a list inside it.
local function without_marked_items(list)
  local kept = {}
  for _, item in ipairs(list.content) do
    local first = item[1]
    if not (first and (first.t == "Plain" or first.t == "Para") and holds_marker(first)) then
      table.insert(kept, item)
    end
  end
  if #kept == 0 then
    return {}
  end
  list.content = kept
  return list
end

-- Marked paragraphs go; a marked heading takes its whole section with it.
local function without_marked_blocks(blocks)
  local kept = {}
  local skip_level = nil
  for _, block in ipairs(blocks) do
    if skip_level and block.t == "Header" and block.level <= skip_level then
      skip_level = nil
    end
    if not skip_level then
      if block.t == "Header" and holds_marker(block) then
        skip_level = block.level
      elseif not ((block.t == "Para" or block.t == "Plain") and holds_marker(block)) then
        table.insert(kept, block)
      end
    end
  end
  return kept
end

local function link(el)
  local target = el.target
  if target:match("^%a[%w+.-]*:") or target:match("^#") then
    return el
  end
  local file, fragment = target:match("^([^#]*)(.*)$")
  if file:match("%.md$") then
    local page = pages[file]
    if not page then
      error("a guide links to " .. target .. ", which the zip does not hold")
    end
    el.target = page .. fragment
  end
  return el
end

local function title(doc)
  for _, block in ipairs(doc.blocks) do
    if block.t == "Header" then
      doc.meta.pagetitle = pandoc.utils.stringify(block)
      break
    end
  end
  return doc
end

local function drop_marker(raw)
  if raw.format == "html" and raw.text == marker then
    return {}
  end
end

return {
  -- The marked lists' items and blocks go first, while the comments are still there to see.
  {
    BulletList = without_marked_items,
    OrderedList = without_marked_items,
    Pandoc = function(doc)
      doc.blocks = without_marked_blocks(doc.blocks)
      return doc
    end,
  },
  { Link = link, RawInline = drop_marker, Pandoc = title },
}
