-- Helpers of the sample talk scenes, loaded once when the talk player starts (before regData.lua).
-- Every scene runs as a coroutine of the same Lua state, so what this file defines stays for the whole run.

-- A line of a speaker standing at a position; face may be nil (the speaker keeps the face shown).
function say(name, text, face)
  g_ADVObject:message(name, text, face)
end

-- A line without a speaker (narration), at the message position 0.
function narrate(text)
  g_ADVObject:messageNoName(text, nil)
end

-- Waits `frames` frames (1/60 s each); Decide, Skip or the backlog may cut it short.
function pause(frames)
  g_ADVObject:wait(frames)
end

-- Offers the choices (a list of texts) and returns the index the player took, 0 for the first.
function choose(choices)
  g_ADVObject:setSelectMessage(choices)
  local taken = g_ADVObject:getSelectResult()
  g_ADVObject:clearSelectMessage()
  return taken
end
